// Chat between tables, to everyone and with staff, and its moderation.
#include "host/social/social_service.h"

#include "core/blocked_words.h"
#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/watch.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"
#include "host/social/chat_rules.h"
#include "host/social/social_refusals.h"
#include "host/social/social_rows.h"

#include <algorithm>
#include <stdexcept>

namespace ostrel {


// Shared by private chat and gifts. It refuses the table itself, then a table that isn't active,
// then one that has blocked the sender.
QCoro::Task<> SocialService::checkTarget(std::int64_t tableId, std::int64_t targetId)
{
    if (targetId == tableId)
        refuse(social::kOwnTable);
    auto reading = activeTableIds();
    const std::set<std::int64_t> active = co_await reading;
    if (!active.contains(targetId))
        refuse(social::kNobodyThere);
    // The lookup goes under the target's id, so a block works one way here: if table 5 holds a
    // block on table 3, a message from 3 to 5 is refused, while one from 5 to 3 passes this test.
    if (const auto found = m_blocks.find(targetId); found != m_blocks.end() && found->second.contains(tableId))
        refuse(social::kBlocked);
}

// The nickname isn't among the values inserted with a message; it is looked up by the sender's
// table each time a message leaves the service.
ChatMessage SocialService::withNickname(ChatMessage message) const
{
    message.fromNickname = nicknameOf(message.fromTableId);
    return message;
}

std::vector<ChatMessage> SocialService::withNicknames(std::vector<ChatMessage> messages) const
{
    for (ChatMessage& message : messages)
        message.fromNickname = nicknameOf(message.fromTableId);
    return messages;
}

// The common insert for guests and staff. It announces nothing, so each caller must follow it with
// posted() once the row exists.
QCoro::Task<ChatMessage> SocialService::insertChat(ChatMessagesCompanion values)
{
    auto inserting = m_db.run([values](Connection& db) { return social::insertMessage(db, values); });
    const ChatMessage message = co_await inserting;
    co_return withNickname(message);
}

// Listeners share one immutable copy, which stays alive as long as a listener holds the pointer.
void SocialService::posted(const ChatMessage& message)
{
    m_events.emit(ChatPosted{std::make_shared<const ChatMessage>(message)});
}

// The last step for both guest paths. The body must already have passed checkedBody and a private
// target checkTarget, because neither is tested again here. Those checks come first so that a
// message they refuse uses up no send slot.
QCoro::Task<ChatMessage> SocialService::postFromGuests(std::int64_t tableId, std::optional<std::int64_t> toTableId,
                                                       QString body, QString sticker, bool staffThread,
                                                       QStringList blockedWords)
{
    const QDateTime now = m_clock();
    // A table has one list of send times for the public room, private chats and the staff thread
    // together: five public messages and three to staff within 30 s leave no slot for a ninth of
    // either kind. The slot stays used if the insert later fails.
    if (!social::takeSendSlot(m_sendTimes[tableId], now))
        refuse(social::kTooFast);
    touch(tableId);
    auto inserting = insertChat(ChatMessagesCompanion()
                                    .set<&ChatMessageRow::fromTableId>(tableId)
                                    .set<&ChatMessageRow::toTableId>(toTableId)
                                    .set<&ChatMessageRow::body>(filterWords(body, blockedWords))
                                    .set<&ChatMessageRow::createdAt>(now)
                                    .set<&ChatMessageRow::staffThread>(staffThread)
                                    .set<&ChatMessageRow::sticker>(sticker));
    const ChatMessage message = co_await inserting;
    posted(message);
    co_return message;
}

QCoro::Task<ChatMessage> SocialService::send(std::int64_t tableId, std::optional<std::int64_t> toTableId, QString text,
                                             QString sticker)
{
    auto reading = m_settings.restaurant();
    const RestaurantSettings settings = co_await reading;
    // A message with a target depends on the private chat setting, one without on the public
    // room's, so either can be off while the other works.
    if (!(toTableId ? settings.privateChatEnabled : settings.chatEnabled))
        refuse(social::kChatOff);
    // Only this path tests the mute; sendToStaff doesn't, so a muted table can still reach staff.
    if (m_muted.contains(tableId))
        refuse(social::kMuted);
    const QString body = social::checkedBody(text, sticker);
    if (toTableId) {
        auto checking = checkTarget(tableId, *toTableId);
        co_await checking;
    }
    auto posting = postFromGuests(tableId, toTableId, body, sticker, false, settings.blockedWords);
    co_return co_await posting;
}

QCoro::Task<ChatMessage> SocialService::sendToStaff(std::int64_t tableId, QString text, QString sticker)
{
    auto reading = m_settings.restaurant();
    const RestaurantSettings settings = co_await reading;
    if (!settings.staffChatEnabled)
        refuse(social::kStaffChatOff);
    const QString body = social::checkedBody(text, sticker);
    // A staff thread message has no target table. The staffThread flag alone keeps it apart from a
    // public message, whose target is empty too.
    auto posting = postFromGuests(tableId, std::nullopt, body, sticker, true, settings.blockedWords);
    const ChatMessage message = co_await posting;
    // A sticker message has an empty body, so the alert shows the emoji instead. checkedBody has
    // already refused unknown stickers, so the fallback to the name is only a formality.
    m_events.emit(StaffAlert{AlertKind::message, message.fromLabel,
                             sticker.isEmpty() ? message.text : social::stickerEmoji(sticker).value_or(sticker)});
    co_return message;
}

// The database step decides and marks in one go and hands its findings back in Reported; refusing,
// alerting and logging happen after it.
QCoro::Task<> SocialService::report(std::int64_t tableId, std::int64_t messageId)
{
    // The defaults matter: a message that doesn't exist returns with allowed still false, so the
    // guest gets the same refusal as for a message that may not be reported.
    struct Reported {
        bool allowed = false;
        bool first = false;
        QString body;
        QString senderLabel;
        QString reporterLabel;
    };
    auto reporting = m_db.run([tableId, messageId](Connection& db) {
        Reported reported;
        const auto rows = selectRows<ChatMessageRow>(db, "WHERE id = ?", {messageId});
        if (rows.empty())
            return reported;
        const ChatMessageRow& row = rows.front();
        // A table can report what other guests wrote to everyone or to itself. Its own messages,
        // the staff thread, staff posts, deleted messages and private messages between other
        // tables are out.
        reported.allowed = !row.deletedAt && row.fromTableId != tableId && !row.staffThread && !row.fromStaff &&
                           (!row.toTableId || *row.toTableId == tableId);
        if (!reported.allowed)
            return reported;
        // Only the report that flips the mark alerts staff, however many phones press at once.
        reported.first = updateRows(db, ChatMessagesCompanion().set<&ChatMessageRow::reported>(true),
                                    "id = ? AND reported = 0", {messageId}) > 0;
        const auto labels = floor::tableLabels(db);
        reported.body = row.body;
        reported.senderLabel = floor::labelIn(labels, row.fromTableId);
        reported.reporterLabel = floor::labelIn(labels, tableId);
        return reported;
    });
    const Reported reported = co_await reporting;
    if (!reported.allowed)
        refuse(social::kCannotReport);
    // A repeated report ends quietly as a success, without a second alert or log entry.
    if (!reported.first)
        co_return;
    m_events.emit(StaffAlert{AlertKind::report, reported.senderLabel, reported.body});
    auto logging = m_activity.guest(QStringLiteral("message_reported"), reported.body, reported.reporterLabel);
    co_await logging;
}

// The clause is joined into the SQL as it stands, so it must be built from constants, with values
// passed through the placeholders. It follows an AND, so a top-level OR in it needs brackets or it
// would let deleted messages through. It may end with its own ORDER BY and LIMIT.
QCoro::Task<std::vector<ChatMessage>> SocialService::readMessages(std::string clause, SqlArgs args)
{
    auto reading = m_db.run([clause, args](Connection& db) {
        const auto labels = floor::tableLabels(db);
        std::vector<ChatMessage> messages;
        for (const ChatMessageRow& row : selectRows<ChatMessageRow>(db, "WHERE deleted_at IS NULL AND " + clause, args))
            messages.push_back(social::chatMessage(row, labels));
        return messages;
    });
    auto messages = co_await reading;
    co_return withNicknames(std::move(messages));
}

// Gives a phone its own staff thread, the public room and the private messages it sent or
// received. Staff replies are found by from_table_id too, since replyFromStaff stores them under
// the guest table's id.
QCoro::Task<std::vector<ChatMessage>> SocialService::historyFor(std::int64_t tableId)
{
    const std::int64_t since = social::storedSecs(m_clock().addSecs(-kChatHistorySecs));
    auto reading = readMessages("created_at > ? AND ((staff_thread = 1 AND from_table_id = ?) OR (staff_thread = 0 AND "
                                "(to_table_id IS NULL OR from_table_id = ? OR to_table_id = ?))) ORDER BY id DESC LIMIT " +
                                    std::to_string(kPhoneHistoryLimit),
                                {since, tableId, tableId, tableId});
    auto messages = co_await reading;
    // The query sorts newest first so that LIMIT drops the oldest messages; reversing then
    // restores reading order. With a limit of 3 and ids 1 to 5, the query gives 5, 4, 3 and the
    // phone gets 3, 4, 5.
    std::reverse(messages.begin(), messages.end());
    co_return messages;
}

// Unlike historyFor and staffMessages, the result stays newest first.
QCoro::Task<std::vector<ChatMessage>> SocialService::publicMessages()
{
    const std::int64_t since = social::storedSecs(m_clock().addSecs(-kChatHistorySecs));
    auto reading = readMessages("to_table_id IS NULL AND staff_thread = 0 AND created_at > ? ORDER BY id DESC LIMIT " +
                                    std::to_string(kPublicLimit),
                                {since});
    co_return co_await reading;
}

QCoro::Task<std::vector<ChatMessage>> SocialService::staffMessages()
{
    const std::int64_t since = social::storedSecs(m_clock().addSecs(-kChatHistorySecs));
    auto reading = readMessages("staff_thread = 1 AND created_at > ? ORDER BY id DESC LIMIT " +
                                    std::to_string(kStaffThreadLimit),
                                {since});
    auto messages = co_await reading;
    std::reverse(messages.begin(), messages.end());
    co_return messages;
}

// There is no time window and no limit, so a report stays listed until it is dismissed or its
// message is deleted, however old it gets.
QCoro::Task<std::vector<ChatMessage>> SocialService::reportedMessages()
{
    auto reading = readMessages("reported = 1 ORDER BY id DESC", {});
    co_return co_await reading;
}

// The query captures this, so the service must outlive the stream. The same holds for the two
// watches below.
Stream<std::vector<ChatMessage>> SocialService::watchPublic()
{
    return watchTables<std::vector<ChatMessage>>(m_db, {&ChatMessageRow::table()}, [this] { return publicMessages(); });
}

Stream<std::vector<ChatMessage>> SocialService::watchStaffMessages()
{
    return watchTables<std::vector<ChatMessage>>(m_db, {&ChatMessageRow::table()}, [this] { return staffMessages(); });
}

Stream<std::vector<ChatMessage>> SocialService::watchReported()
{
    return watchTables<std::vector<ChatMessage>>(m_db, {&ChatMessageRow::table()}, [this] { return reportedMessages(); });
}

// The reply is stored as if sent from the guest table, with fromStaff telling the real side, so
// both halves of the conversation share one from_table_id. Staff text takes no send slot and isn't
// word-filtered. Errors here are std::invalid_argument instead of a guest refusal.
QCoro::Task<ChatMessage> SocialService::replyFromStaff(std::int64_t tableId, QString text,
                                                       std::optional<std::int64_t> staffId)
{
    const QString body = social::checkedStaffText(text);
    auto reading = activeTableIds();
    const std::set<std::int64_t> active = co_await reading;
    if (!active.contains(tableId))
        throw std::invalid_argument(social::kNobodyAtTable);
    // One clock reading serves as both creation and seen time, so a reply is never left unseen.
    const QDateTime now = m_clock();
    auto inserting = insertChat(ChatMessagesCompanion()
                                    .set<&ChatMessageRow::fromTableId>(tableId)
                                    .set<&ChatMessageRow::body>(body)
                                    .set<&ChatMessageRow::createdAt>(now)
                                    .set<&ChatMessageRow::staffThread>(true)
                                    .set<&ChatMessageRow::fromStaff>(true)
                                    .set<&ChatMessageRow::staffId>(staffId)
                                    .set<&ChatMessageRow::seenAt>(now));
    const ChatMessage message = co_await inserting;
    posted(message);
    co_return message;
}

QCoro::Task<ChatMessage> SocialService::postToEveryone(QString text, std::optional<std::int64_t> staffId)
{
    auto reading = m_settings.restaurant();
    const RestaurantSettings settings = co_await reading;
    if (!settings.chatEnabled)
        throw RefusedAction(social::kEveryoneRoomOff);
    const QString body = social::checkedStaffText(text);
    // No guest table stands behind this post, so the sender id is 0 and fromStaff marks it. That
    // flag also keeps guests from reporting it.
    auto inserting = insertChat(ChatMessagesCompanion()
                                    .set<&ChatMessageRow::fromTableId>(0)
                                    .set<&ChatMessageRow::body>(body)
                                    .set<&ChatMessageRow::createdAt>(m_clock())
                                    .set<&ChatMessageRow::fromStaff>(true)
                                    .set<&ChatMessageRow::staffId>(staffId));
    const ChatMessage message = co_await inserting;
    posted(message);
    auto logging = m_activity.staff(QStringLiteral("staff_posted"), {.by = staffId, .details = body});
    co_await logging;
    co_return message;
}

QCoro::Task<> SocialService::markSeen(std::int64_t tableId)
{
    // Only guest messages not yet seen are touched, so a message keeps the time it was first seen
    // when staff open the thread again.
    auto marking = m_db.run([tableId, now = m_clock()](Connection& db) {
        updateRows(db, ChatMessagesCompanion().set<&ChatMessageRow::seenAt>(now),
                   "staff_thread = 1 AND from_staff = 0 AND from_table_id = ? AND seen_at IS NULL", {tableId});
    });
    co_await marking;
}

// Quotes the message from its row, so it has to run while the row still exists. If the row is gone
// it writes no entry and reports no error.
QCoro::Task<> SocialService::logMessage(QString action, std::int64_t messageId)
{
    struct Quoted {
        QString body;
        QString label;
    };
    auto reading = m_db.run([messageId](Connection& db) -> std::optional<Quoted> {
        const auto rows = selectRows<ChatMessageRow>(db, "WHERE id = ?", {messageId});
        if (rows.empty())
            return std::nullopt;
        return Quoted{rows.front().body, floor::label(db, rows.front().fromTableId)};
    });
    const auto quoted = co_await reading;
    if (!quoted)
        co_return;
    auto logging = m_activity.staff(action, {.details = social::excerpt(quoted->body), .table = quoted->label});
    co_await logging;
}

QCoro::Task<> SocialService::deleteMessage(std::int64_t messageId)
{
    // The log entry must come before the delete, since logMessage reads the body and sender from
    // the row removed below. The event is last, so phones are told only after the row has gone.
    auto logging = logMessage(QStringLiteral("message_deleted"), messageId);
    co_await logging;
    auto deleting = m_db.run([messageId](Connection& db) { deleteRows<ChatMessageRow>(db, "id = ?", {messageId}); });
    co_await deleting;
    m_events.emit(ChatDeleted{messageId});
}

// The row survives, so it can still be quoted after the update. Clearing the mark also means a
// later report flips it from 0 to 1 again and alerts staff anew.
QCoro::Task<> SocialService::dismissReport(std::int64_t messageId)
{
    auto clearing = m_db.run([messageId](Connection& db) {
        updateRows(db, ChatMessagesCompanion().set<&ChatMessageRow::reported>(false), "id = ?", {messageId});
    });
    co_await clearing;
    auto logging = logMessage(QStringLiteral("report_dismissed"), messageId);
    co_await logging;
}

} // namespace ostrel
