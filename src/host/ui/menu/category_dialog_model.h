/*
 * Holds the edits of one category dialog and sends them to the menu service when staff save or
 * delete. The constructor copies the category's values into plain fields, the setters change those
 * and emit changed(), and nothing is stored until save(). Saving and deleting run through one
 * BusyState and emit done() on success. The model can be destroyed while either is under way, so
 * the coroutines test a QPointer before they emit.
 */
#pragma once

#include "core/models/menu.h"
#include "host/ui/kit/busy_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ostrel {

class HostProviders;

// A category being made or changed: its name, whether guests see it and its weekly hours.
class CategoryDialogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showCategoryDialog")
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    Q_PROPERTY(QStringList languages READ languages CONSTANT)
    Q_PROPERTY(QVariantMap name READ name NOTIFY changed)
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY changed)
    Q_PROPERTY(bool scheduled READ scheduled WRITE setScheduled NOTIFY changed)
    Q_PROPERTY(int from READ from WRITE setFrom NOTIFY changed)
    Q_PROPERTY(int to READ to WRITE setTo NOTIFY changed)
    Q_PROPERTY(QVariantList days READ days NOTIFY changed)
    Q_PROPERTY(BusyState* busy READ busy CONSTANT)

public:
    // Minutes of the day: 480 is 08:00, and 660 below is 11:00.
    static constexpr int kDefaultFrom = 8 * 60;
    static constexpr int kDefaultTo = 11 * 60;

    CategoryDialogModel(HostProviders& host, std::optional<MenuCategory> category, QStringList languages,
                        QObject* parent = nullptr);

    // Depends on m_category alone, which is not reassigned after construction, so the property can
    // be CONSTANT.
    [[nodiscard]] bool isNew() const { return !m_category; }
    [[nodiscard]] QStringList languages() const { return m_languages; }
    [[nodiscard]] QVariantMap name() const;
    [[nodiscard]] bool visible() const { return m_visible; }
    void setVisible(bool visible);
    [[nodiscard]] bool scheduled() const { return m_scheduled; }
    void setScheduled(bool scheduled);
    [[nodiscard]] int from() const { return m_from; }
    void setFrom(int minutes);
    [[nodiscard]] int to() const { return m_to; }
    void setTo(int minutes);
    [[nodiscard]] QVariantList days() const;
    // Points to a member, so it lives exactly as long as the model and must not be deleted.
    [[nodiscard]] BusyState* busy() { return &m_busy; }

    Q_INVOKABLE void setName(const QVariantMap& name);
    Q_INVOKABLE void toggleDay(int weekday, bool chosen);
    // Both through the busy state; `done` follows a success.
    Q_INVOKABLE void save();
    Q_INVOKABLE void remove(QQuickItem* context);

    // The bare work behind save() and remove(): calling these directly skips the name check, the
    // question and the busy state.
    QCoro::Task<> store();
    QCoro::Task<> deleteStored();

Q_SIGNALS:
    void changed();
    void done();

private:
    QCoro::Task<> askDelete(QPointer<QQuickItem> context);

    // Held by reference, so the host must outlive the model.
    HostProviders& m_host;
    // The category as it was opened. Edits never reach it; after construction only its id and its
    // presence are used.
    std::optional<MenuCategory> m_category;
    QStringList m_languages;
    LText m_name;
    bool m_visible = true;
    bool m_scheduled = false;
    int m_from = kDefaultFrom;
    int m_to = kDefaultTo;
    // Weekday numbers in the order they were chosen, not sorted.
    std::vector<int> m_days;
    BusyState m_busy;
};

// The category dialog over the window of `context`; completes when it has closed.
QCoro::Task<> showCategoryDialog(QPointer<QQuickItem> context, HostProviders& host,
                                 std::optional<MenuCategory> category, QStringList languages);

} // namespace ostrel
