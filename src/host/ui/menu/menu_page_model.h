#pragma once

#include "core/models/menu_snapshot.h"
#include "host/ui/kit/keyed_rows.h"
#include "host/ui/kit/work_progress.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace ostrel {

class HostCore;
class HostProviders;

// The Menu page over the live menu: the categories with the dishes of the one on show, today's
// counts and rows, and the staff actions on them. Every change goes to the menu service as the
// signed-in member; the page shows it with the next snapshot. New snapshots are taken at most once
// a frame, and each list follows them by the row.
class MenuPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage NOTIFY changed)
    Q_PROPERTY(ostrel::KeyedRows* categories READ categories CONSTANT)
    Q_PROPERTY(QVariant shownCategoryId READ shownCategoryId NOTIFY changed)
    Q_PROPERTY(QString shownCategoryName READ shownCategoryName NOTIFY changed)
    Q_PROPERTY(int uncheckedCount READ uncheckedCount NOTIFY changed)
    Q_PROPERTY(ostrel::KeyedRows* dishes READ dishes CONSTANT)
    Q_PROPERTY(bool allSoldOut READ allSoldOut NOTIFY changed)
    Q_PROPERTY(bool menuEmpty READ menuEmpty NOTIFY changed)
    Q_PROPERTY(int specials READ specials NOTIFY changed)
    Q_PROPERTY(int offToday READ offToday NOTIFY changed)
    Q_PROPERTY(int notToday READ notToday NOTIFY changed)
    Q_PROPERTY(ostrel::KeyedRows* today READ today CONSTANT)
    Q_PROPERTY(ostrel::KeyedRows* groups READ groups CONSTANT)
    Q_PROPERTY(ostrel::WorkProgress* fileWork READ fileWork CONSTANT)

public:
    // A snapshot waits this long for the ones right behind it: about a frame.
    static constexpr int kCoalesceMs = 16;

    explicit MenuPageModel(QObject* parent = nullptr);
    MenuPageModel(HostProviders& host, QObject* parent);
    ~MenuPageModel() override;

    [[nodiscard]] bool loading() const { return m_summary.loading; }
    [[nodiscard]] QString error() const { return m_summary.error; }
    [[nodiscard]] bool canManage() const;
    [[nodiscard]] KeyedRows* categories() const { return m_categories; }
    [[nodiscard]] QVariant shownCategoryId() const;
    [[nodiscard]] QString shownCategoryName() const { return m_summary.shownName; }
    [[nodiscard]] int uncheckedCount() const { return m_summary.unchecked; }
    [[nodiscard]] KeyedRows* dishes() const { return m_dishes; }
    [[nodiscard]] bool allSoldOut() const { return m_summary.allSoldOut; }
    [[nodiscard]] bool menuEmpty() const { return m_summary.empty; }
    [[nodiscard]] int specials() const { return m_summary.specials; }
    [[nodiscard]] int offToday() const { return m_summary.offToday; }
    [[nodiscard]] int notToday() const { return m_summary.notToday; }
    [[nodiscard]] KeyedRows* today() const { return m_today; }
    [[nodiscard]] KeyedRows* groups() const { return m_groups; }
    // A menu file's export or import, one at a time, with how far it has come.
    [[nodiscard]] WorkProgress* fileWork() { return &m_fileWork; }

    Q_INVOKABLE void selectCategory(qint64 id);
    // Rows dropped from `from` to `to`, counted without the dragged row.
    Q_INVOKABLE void moveCategory(QQuickItem* context, int from, int to);
    Q_INVOKABLE void moveDish(QQuickItem* context, int from, int to);
    // Sells out the category on show, or puts it back when every dish is sold out.
    Q_INVOKABLE void switchSoldOut(QQuickItem* context);
    Q_INVOKABLE void setDishToday(QQuickItem* context, qint64 id, int state);
    Q_INVOKABLE void clearSpecials(QQuickItem* context);
    // None opens a new category.
    Q_INVOKABLE void editCategory(QQuickItem* context, const QVariant& id);
    // 0 opens a new dish in the category on show.
    Q_INVOKABLE void editDish(QQuickItem* context, qint64 id);
    // 0 opens a new option group.
    Q_INVOKABLE void editGroup(QQuickItem* context, qint64 id);
    Q_INVOKABLE void exportMenu(QQuickItem* context);
    Q_INVOKABLE void importMenu(QQuickItem* context);

    // The actions, awaited; failures pass to the caller.
    QCoro::Task<> reorderCategories(int from, int to);
    QCoro::Task<> reorderDishes(int from, int to);
    QCoro::Task<> storeSoldOut();
    QCoro::Task<> storeToday(std::int64_t id, DishToday state);
    // Gives the file written; none when the staff chose not to save a file too large to import.
    QCoro::Task<std::optional<QString>> writeMenuFile(QPointer<QQuickItem> context, WorkProgress::Steps steps = {});
    // Gives how many dishes were added.
    QCoro::Task<std::int64_t> importMenuFile(QString path, bool replace, Progress progress = {});
    // The import behind the dialogs as file work: shows its progress and toasts the count; does
    // nothing while other file work runs.
    QCoro::Task<> importChosenFile(QPointer<QQuickItem> context, QString path, bool replace);

Q_SIGNALS:
    void changed();

private:
    // What the page shows beside its lists.
    struct Summary {
        bool loading = true;
        QString error;
        std::optional<std::int64_t> shownCategory;
        QString shownName;
        int unchecked = 0;
        bool allSoldOut = false;
        bool empty = true;
        int specials = 0;
        int offToday = 0;
        int notToday = 0;

        friend bool operator==(const Summary&, const Summary&) = default;
    };

    void rebuild();
    [[nodiscard]] Summary summarise(const MenuCategory* shown) const;
    [[nodiscard]] HostCore& core() const;
    [[nodiscard]] std::optional<std::int64_t> staffId() const;
    [[nodiscard]] std::vector<std::int64_t> shownDishIds() const;
    QCoro::Task<> exportWithSteps(QPointer<QQuickItem> context, WorkProgress::Steps steps);
    QCoro::Task<> askImport(QPointer<QQuickItem> context, WorkProgress::Steps steps);
    QCoro::Task<> importWithSteps(QPointer<QQuickItem> context, QString path, bool replace, WorkProgress::Steps steps);
    QCoro::Task<> askClearSpecials(QPointer<QQuickItem> context);

    HostProviders& m_host;
    std::shared_ptr<const MenuSnapshot> m_menu;
    std::optional<std::int64_t> m_chosenCategory;
    Summary m_summary;
    QTimer m_coalescing;
    KeyedRows* m_categories;
    KeyedRows* m_dishes;
    KeyedRows* m_today;
    KeyedRows* m_groups;
    WorkProgress m_fileWork;
};

} // namespace ostrel
