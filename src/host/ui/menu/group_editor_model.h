#pragma once

#include "core/models/menu_snapshot.h"
#include "host/ui/kit/busy_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace ostrel {

class HostProviders;

// An option group being made or changed, with working copies of its options. Each copy has a
// key of its own, so a card keeps its text when another is removed; nothing is stored before "Save".
class GroupEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showGroupEditor")
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    Q_PROPERTY(QStringList languages READ languages CONSTANT)
    Q_PROPERTY(QString currencySymbol READ currencySymbol CONSTANT)
    Q_PROPERTY(QString allowedCharacters READ allowedCharacters CONSTANT)
    Q_PROPERTY(QVariantMap name READ name CONSTANT)
    Q_PROPERTY(int min READ min NOTIFY changed)
    Q_PROPERTY(int max READ max NOTIFY changed)
    Q_PROPERTY(QVariantList keys READ keys NOTIFY keysChanged)
    Q_PROPERTY(BusyState* busy READ busy CONSTANT)

public:
    struct Draft {
        int key = 0;
        std::int64_t id = 0;
        LText name;
        std::int64_t price = 0;
    };

    GroupEditorModel(HostProviders& host, std::optional<ModifierGroup> group, std::shared_ptr<const MenuSnapshot> menu,
                     QObject* parent = nullptr);

    [[nodiscard]] bool isNew() const { return !m_group; }
    [[nodiscard]] QStringList languages() const { return m_menu->settings.languages; }
    [[nodiscard]] QString currencySymbol() const { return m_menu->settings.money().symbol; }
    [[nodiscard]] QString allowedCharacters() const { return m_menu->settings.money().allowedCharacters(); }
    [[nodiscard]] QVariantMap name() const;
    [[nodiscard]] int min() const { return m_min; }
    [[nodiscard]] int max() const { return m_max; }
    [[nodiscard]] QVariantList keys() const;
    [[nodiscard]] BusyState* busy() { return &m_busy; }
    [[nodiscard]] const std::vector<Draft>& drafts() const { return m_drafts; }

    Q_INVOKABLE void setName(const QVariantMap& name);
    // Text that is not a whole number counts as 0 for the minimum and 1 for the maximum.
    Q_INVOKABLE void setMinText(const QString& text);
    Q_INVOKABLE void setMaxText(const QString& text);
    Q_INVOKABLE [[nodiscard]] QVariantMap draftName(int key) const;
    Q_INVOKABLE [[nodiscard]] QString draftPrice(int key) const;
    Q_INVOKABLE void setDraftName(int key, const QVariantMap& name);
    Q_INVOKABLE void setDraftPrice(int key, const QString& text);
    Q_INVOKABLE void addOption();
    Q_INVOKABLE void removeOption(int key);
    Q_INVOKABLE void addDishes(QQuickItem* context);
    // Blank names stay with their fields' messages; a problem is shown as a refusal.
    Q_INVOKABLE void save(QQuickItem* context);
    Q_INVOKABLE void remove(QQuickItem* context);

    // Appends the dishes of the menu among `ids`, in that order, as options at no extra price.
    void appendDishes(const std::vector<std::int64_t>& ids);
    // The group as "Save" stores it.
    [[nodiscard]] ModifierGroup edited() const;
    QCoro::Task<> store();

Q_SIGNALS:
    void changed();
    void keysChanged();
    void done();

private:
    Draft* draft(int key);
    [[nodiscard]] const Draft* draft(int key) const;
    void append(std::int64_t id, LText name, std::int64_t price);
    QCoro::Task<> pickDishesAsOptions(QPointer<QQuickItem> context);
    QCoro::Task<> askDelete(QPointer<QQuickItem> context);

    HostProviders& m_host;
    std::optional<ModifierGroup> m_group;
    std::shared_ptr<const MenuSnapshot> m_menu;
    LText m_name;
    int m_min = 0;
    int m_max = 1;
    std::vector<Draft> m_drafts;
    int m_nextKey = 1;
    BusyState m_busy;
};

// The option group editor over the window of `context`; completes when it has closed.
QCoro::Task<> showGroupEditor(QPointer<QQuickItem> context, HostProviders& host, std::optional<ModifierGroup> group,
                              std::shared_ptr<const MenuSnapshot> menu);

} // namespace ostrel
