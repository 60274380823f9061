// The promotion editor's view model and the call that opens it.
#include "host/ui/menu/promotion_editor_model.h"

#include "core/async/task.h"
#include "core/protocol.h"
#include "core/refused_action.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/labels.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/menu/menu_rules.h"
#include "host/ui/menu/model_dialog.h"
#include "host/ui/order/id_lists.h"
#include "host/ui/root/host_providers.h"

#include <algorithm>

namespace ostrel {

namespace {

constexpr int kWeekSeconds = 7 * 24 * 3600;
constexpr std::int64_t kMaxPercent = 100;

// Sorts a copy, so the editor's own list keeps the order in which the entries were chosen.
std::vector<std::int64_t> ascending(std::vector<std::int64_t> ids)
{
    std::ranges::sort(ids);
    return ids;
}

} // namespace

// Without a promotion the defaults in the header stand, and only the two moments are set. With
// one, each field is filled so that `edited()` can build the promotion again from the fields
// alone.
PromotionEditorModel::PromotionEditorModel(HostProviders& host, std::optional<Promotion> promotion,
                                           std::shared_ptr<const MenuSnapshot> menu, QDateTime now, QObject* parent)
    : QObject(parent), m_host(host), m_promotion(std::move(promotion)), m_menu(std::move(menu))
{
    m_start = now;
    // The moments are filled in even though the dates start switched off, so switching them on
    // proposes a week from now.
    m_end = now.addSecs(kWeekSeconds);
    if (!m_promotion)
        return;
    const Promotion& p = *m_promotion;
    m_name = p.name;
    // The mode is not stored on its own: an amount of zero means the discount is a percentage.
    // `edited()` keeps to this by writing zero for the mode not in use.
    m_byPercent = p.amountOff == 0;
    m_value = p.percentOff > 0 ? QString::number(p.percentOff) : m_menu->settings.money().plain(p.amountOff);
    // The target is likewise read from the lists. Dishes come before categories, and two empty
    // lists mean the whole menu.
    m_target = !p.itemIds.empty() ? dishesTarget : !p.categoryIds.empty() ? categoriesTarget : menuTarget;
    m_categories = p.categoryIds;
    m_items = p.itemIds;
    m_dates = p.startsAt || p.endsAt;
    m_start = p.startsAt.value_or(m_start);
    m_end = p.endsAt.value_or(m_end);
    m_days = p.days;
    // The hours count as set only when both ends are stored; a missing end still gets its default,
    // ready for when the switch is turned on.
    m_hours = p.fromMinute && p.toMinute;
    m_from = p.fromMinute.value_or(kDefaultFrom);
    m_to = p.toMinute.value_or(kDefaultTo);
    m_announce = p.announce;
    m_enabled = p.enabled;
}

// A character class for the discount field. It follows the mode, which is why its property is
// notified by `changed` as well.
QString PromotionEditorModel::allowedCharacters() const
{
    return m_byPercent ? QStringLiteral("[0-9]") : m_menu->settings.money().allowedCharacters();
}

QVariantMap PromotionEditorModel::name() const
{
    return textMap(m_name);
}

void PromotionEditorModel::setName(const QVariantMap& name)
{
    m_name = textOf(name);
    Q_EMIT changed();
}

void PromotionEditorModel::setByPercent(bool byPercent)
{
    m_byPercent = byPercent;
    // The same digits mean another discount in the other mode: "20" as a percentage must not turn
    // into an amount of money.
    m_value.clear();
    Q_EMIT changed();
}

void PromotionEditorModel::setValue(const QString& value)
{
    m_value = value;
    Q_EMIT changed();
}

void PromotionEditorModel::setTarget(int target)
{
    // Keeps the number within the enum, as QML passes a plain int: 7 becomes `dishesTarget` and -1
    // becomes `menuTarget`.
    m_target = std::clamp(target, int(menuTarget), int(dishesTarget));
    Q_EMIT changed();
}

// Lists every category of the menu in menu order, each marked as chosen or not, so the order of
// `m_categories` does not show.
QVariantList PromotionEditorModel::categories() const
{
    QVariantList out;
    for (const MenuCategory& category : m_menu->categories)
        out << QVariantMap{{QStringLiteral("id"), qint64(category.id)},
                           {QStringLiteral("name"), category.name.of(m_menu->settings.defaultLanguage)},
                           {QStringLiteral("selected"), std::ranges::find(m_categories, category.id) != m_categories.end()}};
    return out;
}

void PromotionEditorModel::toggleCategory(qint64 id, bool chosen)
{
    // Erasing first makes a repeated call harmless: choosing 5 again in {3, 5} gives {3, 5}, not a
    // second 5.
    std::erase(m_categories, id);
    if (chosen)
        m_categories.push_back(id);
    Q_EMIT changed();
}

QVariantList PromotionEditorModel::items() const
{
    return toVariantList(m_items);
}

void PromotionEditorModel::setItems(const QVariantList& ids)
{
    m_items = toIds(ids);
    Q_EMIT changed();
}

// Only the switch changes. The moments stay, so turning it back on brings them back, while
// `edited()` leaves them out when it is off.
void PromotionEditorModel::setDates(bool on)
{
    m_dates = on;
    Q_EMIT changed();
}

void PromotionEditorModel::setStart(const QDateTime& moment)
{
    m_start = moment;
    Q_EMIT changed();
}

void PromotionEditorModel::setEnd(const QDateTime& moment)
{
    m_end = moment;
    Q_EMIT changed();
}

QString PromotionEditorModel::startText() const
{
    return m_start.toString(QLatin1StringView(kDateTimeFormat));
}

QString PromotionEditorModel::endText() const
{
    return m_end.toString(QLatin1StringView(kDateTimeFormat));
}

QVariantList PromotionEditorModel::days() const
{
    return intList(m_days);
}

void PromotionEditorModel::toggleDay(int weekday, bool chosen)
{
    // As with categories, erasing first keeps each weekday in the list at most once. The order is
    // that of the taps until `edited()` sorts it.
    std::erase(m_days, weekday);
    if (chosen)
        m_days.push_back(weekday);
    Q_EMIT changed();
}

void PromotionEditorModel::setHours(bool on)
{
    m_hours = on;
    Q_EMIT changed();
}

void PromotionEditorModel::setFrom(int minute)
{
    m_from = minute;
    Q_EMIT changed();
}

void PromotionEditorModel::setTo(int minute)
{
    m_to = minute;
    Q_EMIT changed();
}

void PromotionEditorModel::setAnnounce(bool on)
{
    m_announce = on;
    Q_EMIT changed();
}

void PromotionEditorModel::setEnabled(bool on)
{
    m_enabled = on;
    Q_EMIT changed();
}

// Zero stands for both unreadable text and a typed zero, and `problem()` refuses both the same
// way. "15" gives 15 by percent; "1x" gives 0.
std::int64_t PromotionEditorModel::amount() const
{
    if (!m_byPercent)
        return m_menu->settings.money().parse(m_value).value_or(0);
    bool ok = false;
    const qint64 percent = m_value.trimmed().toLongLong(&ok);
    return ok ? percent : 0;
}

QString PromotionEditorModel::problem() const
{
    // The checks run in a fixed order and only the first failure is reported. 100 percent passes
    // and 101 does not; the limit does not apply to amounts of money.
    const std::int64_t off = amount();
    if (off <= 0 || (m_byPercent && off > kMaxPercent))
        return QStringLiteral("Enter how much off");
    if ((m_target == categoriesTarget && m_categories.empty()) || (m_target == dishesTarget && m_items.empty()))
        return QStringLiteral("Choose at least one dish or category");
    // Equal moments are refused too, as such a promotion would have no length.
    if (m_dates && m_end <= m_start)
        return QStringLiteral("The end must be after the start");
    return {};
}

// Turns the switches into what is stored: a part that is off or not targeted becomes empty here,
// while its field keeps the value. A new promotion gets its id at this point, so each call for one
// returns a different id.
Promotion PromotionEditorModel::edited() const
{
    std::vector<int> days = m_days;
    std::ranges::sort(days);
    return Promotion{
        .id = m_promotion ? m_promotion->id : newId(),
        .name = m_name,
        .percentOff = m_byPercent ? amount() : 0,
        .amountOff = m_byPercent ? 0 : amount(),
        .itemIds = m_target == dishesTarget ? ascending(m_items) : std::vector<std::int64_t>(),
        .categoryIds = m_target == categoriesTarget ? ascending(m_categories) : std::vector<std::int64_t>(),
        .startsAt = m_dates ? std::optional(m_start) : std::nullopt,
        .endsAt = m_dates ? std::optional(m_end) : std::nullopt,
        .days = std::move(days),
        .fromMinute = m_hours ? std::optional(m_from) : std::nullopt,
        .toMinute = m_hours ? std::optional(m_to) : std::nullopt,
        .announce = m_announce,
        .enabled = m_enabled,
    };
}

void PromotionEditorModel::save(QQuickItem* context)
{
    // Checked before the rest, since it raises a signal for the dialog instead of showing an
    // error.
    if (m_name.isEmpty()) {
        Q_EMIT discountAsked();
        return;
    }
    if (const QString text = problem(); !text.isEmpty()) {
        // Wrapped as a refusal so that it reaches the user through the same error display as a
        // refusal raised elsewhere.
        showError(context, std::make_exception_ptr(RefusedAction(text.toStdString())));
        return;
    }
    spawn(m_busy.runBusy([this] { return store(); }));
}

QCoro::Task<> PromotionEditorModel::store()
{
    // The dialog can close and its model be deleted while the save is under way, so the signal is
    // sent only if the model still exists. A failed save throws out of the await and never reaches
    // `done`.
    QPointer<PromotionEditorModel> alive(this);
    auto saving = m_host.core().promotions.save(edited(), m_host.staffId());
    co_await saving;
    if (alive)
        Q_EMIT done();
}

void PromotionEditorModel::remove(QQuickItem* context)
{
    // Keeps a delete from starting while a save or another delete of this editor is still running.
    if (m_busy.busy())
        return;
    runAction(this, QStringLiteral("remove"), [=, this] { return askDelete(context); });
}

QCoro::Task<> PromotionEditorModel::askDelete(QPointer<QQuickItem> context)
{
    QPointer<PromotionEditorModel> alive(this);
    auto asking = confirm(context, hs(QStringLiteral("Delete promotion?")), hs(QStringLiteral("Guests see normal prices again.")),
                          hs(QStringLiteral("Delete")), {}, true);
    // The order matters: after the wait the model may be gone, so `alive` has to be tested before
    // `m_promotion` is read. A promotion that was never stored has nothing to delete.
    if (!co_await asking || !alive || !m_promotion)
        co_return;
    auto deleting = m_busy.runBusy([this]() -> QCoro::Task<> {
        QPointer<PromotionEditorModel> alive(this);
        auto removing = m_host.core().promotions.remove(m_promotion->id, m_host.staffId());
        co_await removing;
        if (alive)
            Q_EMIT done();
    });
    // Waits for the removal, so this task ends only when the delete itself has ended.
    co_await deleting;
}

QCoro::Task<> showPromotionEditor(QPointer<QQuickItem> context, HostProviders& host, std::optional<Promotion> promotion,
                                  std::shared_ptr<const MenuSnapshot> menu)
{
    // Made without a parent, because `showModelDialog` takes charge of the model and deletes it
    // after the dialog closes.
    auto* model = new PromotionEditorModel(host, std::move(promotion), std::move(menu), QDateTime::currentDateTime());
    return showModelDialog(context, QStringLiteral("PromotionEditor"), model);
}

} // namespace ostrel
