/*
 * Holds the state of the promotion dialog between opening and saving. The constructor copies a
 * stored promotion, or the defaults for a new one, into plain fields; QML reads them as properties
 * and changes them through setters that emit `changed`. `save()` checks the name, then
 * `problem()`, and only then lets `store()` write what `edited()` builds from the fields.
 * `remove()` asks first and then deletes the stored promotion. Both paths end in `done` on success
 * and share one busy state. The menu is a fixed snapshot, so its later changes do not reach an
 * open dialog.
 */
#pragma once

#include "core/models/menu_snapshot.h"
#include "core/promotions.h"
#include "host/ui/kit/busy_state.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace ostrel {

class HostProviders;

// A promotion being made or changed: how much off, on what, and when. Nothing is stored before
// "Save"; the choices of the targets not chosen stay while the dialog is open but are not saved.
class PromotionEditorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showPromotionEditor")
    Q_PROPERTY(bool isNew READ isNew CONSTANT)
    Q_PROPERTY(QStringList languages READ languages CONSTANT)
    Q_PROPERTY(QVariant menu READ menu CONSTANT)
    Q_PROPERTY(QString currencySymbol READ currencySymbol CONSTANT)
    Q_PROPERTY(QString allowedCharacters READ allowedCharacters NOTIFY changed)
    Q_PROPERTY(QVariantMap name READ name NOTIFY changed)
    Q_PROPERTY(bool byPercent READ byPercent WRITE setByPercent NOTIFY changed)
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY changed)
    Q_PROPERTY(int target READ target WRITE setTarget NOTIFY changed)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    Q_PROPERTY(QVariantList items READ items WRITE setItems NOTIFY changed)
    Q_PROPERTY(bool dates READ dates WRITE setDates NOTIFY changed)
    Q_PROPERTY(QDateTime start READ start WRITE setStart NOTIFY changed)
    Q_PROPERTY(QDateTime end READ end WRITE setEnd NOTIFY changed)
    Q_PROPERTY(QString startText READ startText NOTIFY changed)
    Q_PROPERTY(QString endText READ endText NOTIFY changed)
    Q_PROPERTY(QVariantList days READ days NOTIFY changed)
    Q_PROPERTY(bool hours READ hours WRITE setHours NOTIFY changed)
    Q_PROPERTY(int from READ from WRITE setFrom NOTIFY changed)
    Q_PROPERTY(int to READ to WRITE setTo NOTIFY changed)
    Q_PROPERTY(bool announce READ announce WRITE setAnnounce NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed)
    Q_PROPERTY(BusyState* busy READ busy CONSTANT)

public:
    // The order is relied on: `setTarget` clamps between the first and the last, so a new target
    // belongs between them or the clamp must change.
    enum Target { menuTarget, categoriesTarget, dishesTarget };
    // Minutes from midnight: 17 * 60 = 1020 is 17:00, and the end below, 1140, is 19:00.
    static constexpr int kDefaultFrom = 17 * 60;
    static constexpr int kDefaultTo = 19 * 60;

    // `host` is kept by reference and must outlive the model; `menu` must not be null, as the
    // getters read it unchecked. `now` is passed in, so the proposed dates do not depend on a
    // clock read here.
    PromotionEditorModel(HostProviders& host, std::optional<Promotion> promotion,
                         std::shared_ptr<const MenuSnapshot> menu, QDateTime now, QObject* parent = nullptr);

    // `m_promotion` is set only by the constructor, which lets the property be CONSTANT: a save
    // does not turn a new promotion into a stored one here.
    [[nodiscard]] bool isNew() const { return !m_promotion; }
    [[nodiscard]] QStringList languages() const { return m_menu->settings.languages; }
    // Hands out the shared pointer itself, so QML and the model read the same snapshot without
    // copying the menu.
    [[nodiscard]] QVariant menu() const { return QVariant::fromValue(m_menu); }
    [[nodiscard]] QString currencySymbol() const { return m_menu->settings.money().symbol; }
    [[nodiscard]] QString allowedCharacters() const;
    [[nodiscard]] QVariantMap name() const;
    [[nodiscard]] bool byPercent() const { return m_byPercent; }
    // Empties the typed value.
    void setByPercent(bool byPercent);
    // The text as typed, which may not be a number yet; `amount()` reads it.
    [[nodiscard]] QString value() const { return m_value; }
    void setValue(const QString& value);
    [[nodiscard]] int target() const { return m_target; }
    void setTarget(int target);
    [[nodiscard]] QVariantList categories() const;
    [[nodiscard]] QVariantList items() const;
    void setItems(const QVariantList& ids);
    [[nodiscard]] bool dates() const { return m_dates; }
    void setDates(bool on);
    [[nodiscard]] QDateTime start() const { return m_start; }
    void setStart(const QDateTime& moment);
    [[nodiscard]] QDateTime end() const { return m_end; }
    void setEnd(const QDateTime& moment);
    [[nodiscard]] QString startText() const;
    [[nodiscard]] QString endText() const;
    [[nodiscard]] QVariantList days() const;
    [[nodiscard]] bool hours() const { return m_hours; }
    void setHours(bool on);
    [[nodiscard]] int from() const { return m_from; }
    void setFrom(int minute);
    [[nodiscard]] int to() const { return m_to; }
    void setTo(int minute);
    [[nodiscard]] bool announce() const { return m_announce; }
    void setAnnounce(bool on);
    [[nodiscard]] bool enabled() const { return m_enabled; }
    void setEnabled(bool on);
    // Points into the model, so it is valid only as long as the model is.
    [[nodiscard]] BusyState* busy() { return &m_busy; }

    Q_INVOKABLE void setName(const QVariantMap& name);
    Q_INVOKABLE void toggleCategory(qint64 id, bool chosen);
    Q_INVOKABLE void toggleDay(int weekday, bool chosen);
    // A blank name asks for the "Discount" tab; a problem is shown as a refusal.
    Q_INVOKABLE void save(QQuickItem* context);
    Q_INVOKABLE void remove(QQuickItem* context);

    // The typed discount in percent or minor units; 0 when it does not parse.
    [[nodiscard]] std::int64_t amount() const;
    // Why the values cannot be saved, in English as refusals carry it; empty when they can.
    [[nodiscard]] QString problem() const;
    // The promotion as "Save" stores it.
    [[nodiscard]] Promotion edited() const;
    // Writes without checking anything; `save()` is the way in that checks the name and the values
    // first.
    QCoro::Task<> store();

Q_SIGNALS:
    // One signal for all editable properties, since several depend on each other: changing the
    // mode also changes the value and the allowed characters.
    void changed();
    void discountAsked();
    // Sent after a successful save or removal, not after a failed one.
    void done();

private:
    // Takes a guarded pointer because the item may be destroyed while the question is open.
    QCoro::Task<> askDelete(QPointer<QQuickItem> context);

    HostProviders& m_host;
    // The promotion as it was opened, or nothing for a new one. Later only its id is used, to save
    // over it or to delete it.
    std::optional<Promotion> m_promotion;
    std::shared_ptr<const MenuSnapshot> m_menu;
    LText m_name;
    bool m_byPercent = true;
    QString m_value;
    int m_target = menuTarget;
    // In the order chosen, without repeats when changed through `toggleCategory`; sorted only on
    // the way to storage.
    std::vector<std::int64_t> m_categories;
    std::vector<std::int64_t> m_items;
    // One switch for both moments: they are stored together or not at all.
    bool m_dates = false;
    QDateTime m_start;
    QDateTime m_end;
    // An empty list is stored as it is, and the texts of the Promotions tab name no weekdays for
    // it.
    std::vector<int> m_days;
    bool m_hours = false;
    int m_from = kDefaultFrom;
    int m_to = kDefaultTo;
    bool m_announce = true;
    bool m_enabled = true;
    // Shared by saving and deleting, so `remove()` can see that a save is running.
    BusyState m_busy;
};

// The promotion editor over the window of `context`; completes when it has closed.
QCoro::Task<> showPromotionEditor(QPointer<QQuickItem> context, HostProviders& host, std::optional<Promotion> promotion,
                                  std::shared_ptr<const MenuSnapshot> menu);

} // namespace ostrel
