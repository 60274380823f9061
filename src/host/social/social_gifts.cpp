// Gifts between tables: sending, answering, expiry, and the order an accepted gift becomes.
#include "host/social/social_service.h"

#include "core/blocked_words.h"
#include "core/pricing.h"
#include "core/guest_text.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/services/floor/floor_service.h"
#include "host/services/floor/order_checks.h"
#include "host/services/host_event_bus.h"
#include "host/services/menu/menu_service.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"
#include "host/social/social_refusals.h"
#include "host/social/social_rows.h"

#include <stdexcept>

namespace ostrel {
namespace {


// The answer's order is placed under this prefix and the gift's id.
const QString kGiftOrderPrefix = QStringLiteral("gift-");

// The dish when a guest may send it now, else the refusal of the first rule it breaks.
MenuItem giftableDish(const MenuSnapshot& menu, std::int64_t itemId, const QDateTime& now)
{
    // The rules run from the broadest to the narrowest: on the menu at all, in stock, offered
    // today, served at this hour. A guest is told only the first that fails.
    const auto dish = menu.item(itemId);
    if (!dish || !dish->visible)
        refuse(social::kNotOnMenu);
    // A dish whose category can't be found passes; only a category that exists and is hidden
    // refuses it.
    if (const auto category = menu.category(dish->categoryId); category && !category->visible)
        refuse(social::kNotOnMenu);
    if (dish->soldOut)
        refuseStock(dish->id, dish->name, 0, menu.settings.defaultLanguage);
    if (menu.isOffToday(*dish) || !menu.isOnToday(*dish))
        refuse(refusals::kNotAvailable, notAvailableToday(dish->name, menu.settings.defaultLanguage));
    if (!menu.isServedAt(*dish, now))
        refuse(refusals::kNotAvailable, notServedNow(dish->name, menu.settings.defaultLanguage));
    return *dish;
}

// When isNew is false the gift was stored by an earlier copy of the request, and the caller must
// not announce or log it again.
struct Sent {
    Gift gift;
    bool isNew = false;
};

// The lookup, the count and the insert share one transaction, so two gifts sent together can't
// both see the last free place and exceed the limit. The refusal is thrown before anything is
// written.
Sent storeGift(Connection& db, const GiftsCompanion& values, const QString& id, std::int64_t tableId)
{
    return db.transaction([&] {
        // A copy sent at the same moment got here first.
        if (auto stored = social::findGift(db, id))
            return Sent{*stored, false};
        // Only the sender's unanswered gifts count, so each answer or expiry frees a place. A
        // repeated id has returned before this point, so a retry isn't refused for the limit.
        std::int64_t pending = 0;
        db.query("SELECT COUNT(*) FROM gifts WHERE from_table_id = ? AND status = ?",
                 {tableId, utf8(giftStatusName(GiftStatus::pending))}, [&](const ResultRow& row) { pending = row.integer(0); });
        if (pending >= SocialService::kMaxPendingGifts)
            refuse(social::kGiftsPending);
        insertRow(db, values);
        return Sent{*social::findGift(db, id), true};
    });
}

} // namespace

Gift SocialService::withNickname(Gift gift) const
{
    gift.fromNickname = nicknameOf(gift.fromTableId);
    return gift;
}

// Meant for a gift the caller has already loaded: value() throws std::bad_optional_access if the
// row has vanished since.
QCoro::Task<Gift> SocialService::currentGift(QString giftId)
{
    auto reading = m_db.run([giftId](Connection& db) { return social::findGift(db, giftId); });
    const auto gift = co_await reading;
    co_return withNickname(gift.value());
}

// The wording for log entries, in the restaurant's default language: a quantity of 2 gives "2× "
// and the dish name.
QCoro::Task<QString> SocialService::giftText(Gift gift)
{
    auto reading = m_settings.restaurant();
    const RestaurantSettings settings = co_await reading;
    co_return QString::number(gift.qty) + QStringLiteral("\u00D7 ") + gift.itemName.of(settings.defaultLanguage);
}

// The entry is filed under the receiving table, which gave the answer; the arrow points back to
// the sender.
QCoro::Task<> SocialService::logAnswer(QString action, Gift gift)
{
    auto describing = giftText(gift);
    const QString text = co_await describing;
    auto logging = m_activity.guest(action, text + QStringLiteral(" ← ") + gift.fromLabel, gift.toLabel);
    co_await logging;
}

// The request's id makes sending repeatable: a phone that retries gets the stored gift back, even
// if gifts have since been switched off or the dish has sold out. Only a new id goes through the
// settings, mute, target, dish, quantity and option checks.
QCoro::Task<Gift> SocialService::sendGift(std::int64_t tableId, GiftRequest request)
{
    const QString id = request.id;
    if (id.isEmpty() || id.size() > kMaxGiftIdLength)
        refuse(social::kInvalidGift);
    auto looking = m_db.run([id](Connection& db) { return social::findGift(db, id); });
    const std::optional<Gift> stored = co_await looking;
    if (stored) {
        // An id that belongs to another table's gift is refused, so a guest can't read that gift
        // by sending its id.
        if (stored->fromTableId != tableId)
            refuse(social::kInvalidGift);
        co_return withNickname(*stored);
    }
    auto reading = m_settings.restaurant();
    const RestaurantSettings settings = co_await reading;
    if (!settings.giftsEnabled)
        refuse(social::kGiftsOff);
    if (m_muted.contains(tableId))
        refuse(social::kMuted);
    auto checking = checkTarget(tableId, request.toTableId);
    co_await checking;
    touch(tableId);

    auto taking = m_menu.snapshot();
    const MenuSnapshot menu = co_await taking;
    const QDateTime now = m_clock();
    const OrderRequestLine& asked = request.line;
    const MenuItem dish = giftableDish(menu, asked.itemId, now);
    if (asked.qty < 1 || asked.qty > kMaxGiftQty)
        refuse(social::kGiftQty);
    std::vector<SelectedModifier> options;
    // resolveModifiers reports a bad choice as std::invalid_argument; it is turned into a refusal
    // here so the guest gets its text as an answer.
    try {
        options = resolveModifiers(menu.groupsFor(dish), asked.optionIds);
    } catch (const std::invalid_argument& wrong) {
        refuse("invalid_options", QString::fromUtf8(wrong.what()));
    }
    // The price is built from the menu, never from the request. A dish at 900 with options of +150
    // and -50 comes to 1000 each, and two of them are stored with a total of 2000.
    std::int64_t unitPrice = menu.priceOf(dish);
    // The stored line is rebuilt from the checked dish, quantity and options, so nothing else the
    // phone put in its line is kept.
    OrderRequestLine line{.itemId = dish.id, .qty = asked.qty};
    std::vector<LText> optionNames;
    for (const SelectedModifier& option : options) {
        unitPrice += option.priceDelta;
        line.optionIds.push_back(option.optionId);
        optionNames.push_back(option.name);
    }
    const QString message = cleanGuestText(request.message, kMaxGiftMessageLength);

    const GiftsCompanion values = GiftsCompanion()
                                      .set<&GiftRow::id>(id)
                                      .set<&GiftRow::fromTableId>(tableId)
                                      .set<&GiftRow::toTableId>(request.toTableId)
                                      .set<&GiftRow::message>(filterWords(message, settings.blockedWords))
                                      .set<&GiftRow::line>(fromUtf8(dumpJson(line.toJson())))
                                      .set<&GiftRow::itemName>(dish.name)
                                      .set<&GiftRow::optionNames>(optionNames)
                                      .set<&GiftRow::qty>(asked.qty)
                                      .set<&GiftRow::total>(asked.qty * unitPrice)
                                      .set<&GiftRow::status>(GiftStatus::pending)
                                      .set<&GiftRow::createdAt>(now);
    auto storing = m_db.run([values, id, tableId](Connection& db) { return storeGift(db, values, id, tableId); });
    const Sent sent = co_await storing;
    const Gift gift = withNickname(sent.gift);
    // Two copies can both miss the lookup at the top and meet here. The later one gets the stored
    // gift, after the same ownership test, and skips the event and the log.
    if (!sent.isNew) {
        if (gift.fromTableId != tableId)
            refuse(social::kInvalidGift);
        co_return gift;
    }
    m_events.emit(GiftChanged{std::make_shared<const Gift>(gift)});
    auto describing = giftText(gift);
    const QString text = co_await describing;
    auto logging = m_activity.guest(QStringLiteral("gift_sent"), text + QStringLiteral(" → ") + gift.toLabel, gift.fromLabel);
    co_await logging;
    co_return gift;
}

// A gift addressed to another table gets the same refusal as one that doesn't exist. One already
// answered is returned as it stands, so pressing twice does no harm.
QCoro::Task<Gift> SocialService::respond(std::int64_t tableId, QString giftId, bool accept)
{
    auto reading = m_db.run([giftId](Connection& db) { return social::findGift(db, giftId); });
    const auto found = co_await reading;
    if (!found || found->toTableId != tableId)
        refuse(social::kUnknownGift);
    touch(tableId);
    const Gift gift = withNickname(*found);
    if (gift.status != GiftStatus::pending)
        co_return gift;

    std::optional<Gift> settled;
    // Lateness is tested before the answer itself, so a late yes or no both end as expired. An
    // answer at exactly the limit still counts.
    if (gift.createdAt.msecsTo(m_clock()) > kGiftAnswerSecs * 1000) {
        auto expiring = settle(giftId, GiftStatus::expired);
        settled = co_await expiring;
    } else if (!accept) {
        auto declining = settle(giftId, GiftStatus::declined);
        settled = co_await declining;
        if (settled) {
            auto logging = logAnswer(QStringLiteral("gift_declined"), gift);
            co_await logging;
        }
    } else {
        auto accepting = acceptGift(gift);
        co_return co_await accepting;
    }
    // An empty result means the status changed between the read above and the update, so the gift
    // is read again to show the answer that won.
    if (settled)
        co_return *settled;
    auto rereading = currentGift(giftId);
    co_return co_await rereading;
}

// Accepting takes three steps: claim the gift, place the order on the sender's table, then record
// the outcome and announce it. Claiming first keeps two phones at the receiving table from placing
// the order twice.
QCoro::Task<Gift> SocialService::acceptGift(Gift gift)
{
    auto asking = activeTableIds();
    const std::set<std::int64_t> active = co_await asking;
    // The order goes on the sender's table, so it can't be placed once that table is no longer
    // active. The entry is written only by the call that actually moved the gift to failed.
    if (!active.contains(gift.fromTableId)) {
        auto failing = settle(gift.id, GiftStatus::failed);
        const std::optional<Gift> failed = co_await failing;
        if (failed) {
            auto logging = m_activity.guest(QStringLiteral("gift_failed"), QStringLiteral("sender left"), gift.toLabel);
            co_await logging;
        }
        refuse(social::kSenderLeft);
    }
    // The claim is silent because the order may still be refused; phones would otherwise see an
    // acceptance that is then taken back.
    auto taking = settle(gift.id, GiftStatus::accepted, false);
    const std::optional<Gift> taken = co_await taking;
    if (!taken) {
        auto rereading = currentGift(gift.id);
        co_return co_await rereading;
    }

    auto lining = m_db.run([id = gift.id](Connection& db) {
        return rowWhere<GiftRow>(db, "WHERE id = ?", {utf8(id)}).value().line;
    });
    const QString storedLine = co_await lining;
    // sendGift stored this line without a price, so it is set here from the total. The division is
    // exact because the total was quantity times unit price: 2000 for 2 gives 1000.
    OrderRequestLine line = OrderRequestLine::fromJson(parseJson(utf8(storedLine)));
    // Charged at the price the sender saw, whatever the menu says now.
    line.price = gift.total / gift.qty;
    const QString note = gift.message.isEmpty() ? QString() : QChar(0x201C) + gift.message + QChar(0x201D);
    // The order's id is derived from the gift's, so the same gift yields the same order id on
    // every attempt.
    const OrderRequest request{.id = kGiftOrderPrefix + gift.id, .lines = {line}, .note = note};

    std::optional<Order> order;
    // The outcome is carried out of the try block in these variables because C++ doesn't allow
    // co_await inside a catch handler, and both failure paths still have database work to wait
    // for.
    std::optional<QString> refusal;
    std::exception_ptr failure;
    try {
        // The sender's table places the order and the receiving table is where it is delivered.
        auto submitting = m_floor.submitOrder(gift.fromTableId, request,
                                              {.deliverTo = gift.toTableId, .source = OrderSource::gift});
        order = co_await submitting;
    } catch (const ProtocolException& refused) {
        refusal = refused.message();
    } catch (...) {
        failure = std::current_exception();
    }

    std::optional<Gift> settled;
    if (order) {
        auto logging = logAnswer(QStringLiteral("gift_accepted"), gift);
        co_await logging;
        // The status stays accepted; this second pass adds the order's id and sends the
        // announcement held back at the claim.
        auto completing = settle(gift.id, GiftStatus::accepted, true, GiftStatus::accepted, order->id);
        settled = co_await completing;
    } else {
        if (refusal) {
            auto logging = m_activity.guest(QStringLiteral("gift_failed"), *refusal, gift.toLabel);
            co_await logging;
        }
        // Moves the claimed gift from accepted to failed before any rethrow, so it isn't left
        // accepted without an order. A refused order returns the failed gift to the guest, while
        // an unexpected error is passed on after the update.
        auto failing = settle(gift.id, GiftStatus::failed, true, GiftStatus::accepted);
        settled = co_await failing;
        if (failure)
            std::rethrow_exception(failure);
    }
    if (settled)
        co_return *settled;
    auto rereading = currentGift(gift.id);
    co_return co_await rereading;
}

// Changes the status only if it is still the expected one, and gives nothing otherwise. When one
// phone accepts and another declines at once, one update matches the row and the other matches
// none, so a single answer takes effect.
QCoro::Task<std::optional<Gift>> SocialService::settle(QString giftId, GiftStatus status, bool announce, GiftStatus from,
                                                       std::optional<QString> orderId)
{
    auto settling = m_db.run([giftId, status, from, orderId, now = m_clock()](Connection& db) -> std::optional<Gift> {
        auto values = GiftsCompanion().set<&GiftRow::status>(status).set<&GiftRow::respondedAt>(now);
        // The column is left alone when no id is given, so a change without an order can't wipe a
        // stored one.
        if (orderId)
            values.set<&GiftRow::orderId>(orderId);
        if (updateRows(db, values, "id = ? AND status = ?", {utf8(giftId), utf8(giftStatusName(from))}) == 0)
            return std::nullopt;
        return social::findGift(db, giftId);
    });
    const auto settled = co_await settling;
    if (!settled)
        co_return std::nullopt;
    const Gift gift = withNickname(*settled);
    if (announce)
        m_events.emit(GiftChanged{std::make_shared<const Gift>(gift)});
    co_return gift;
}

// Starts at the table's current session, so a new party doesn't see gifts from guests who sat
// there before. Gifts with equal stored times are ordered by rowid, the later insert first.
QCoro::Task<std::vector<Gift>> SocialService::giftsFor(std::int64_t tableId)
{
    auto starting = sessionStartOf(tableId);
    const QDateTime start = co_await starting;
    const std::int64_t since = social::storedSecs(start);
    auto reading = m_db.run([tableId, since](Connection& db) {
        const auto labels = floor::tableLabels(db);
        std::vector<Gift> gifts;
        for (const GiftRow& row : selectRows<GiftRow>(
                 db, "WHERE (from_table_id = ? OR to_table_id = ?) AND created_at >= ? ORDER BY created_at DESC, rowid DESC LIMIT " +
                         std::to_string(kGiftListLimit),
                 {tableId, tableId, since}))
            gifts.push_back(social::gift(row, labels));
        return gifts;
    });
    std::vector<Gift> gifts = co_await reading;
    for (Gift& gift : gifts)
        gift = withNickname(gift);
    co_return gifts;
}

// The ids are collected first and then settled one by one, because each gift needs its own status
// check and event. A gift answered after the query no longer matches in settle and is passed over,
// which is why the result is ignored.
QCoro::Task<> SocialService::expireOldGifts()
{
    const std::int64_t cutoff = social::storedSecs(m_clock().addSecs(-kGiftAnswerSecs));
    auto reading = m_db.run([cutoff](Connection& db) {
        std::vector<QString> ids;
        db.query("SELECT id FROM gifts WHERE status = ? AND created_at < ? ORDER BY created_at, rowid",
                 {utf8(giftStatusName(GiftStatus::pending)), cutoff}, [&](const ResultRow& row) { ids.push_back(row.text(0)); });
        return ids;
    });
    const std::vector<QString> expired = co_await reading;
    for (const QString& giftId : expired) {
        auto expiring = settle(giftId, GiftStatus::expired);
        co_await expiring;
    }
}

} // namespace ostrel
