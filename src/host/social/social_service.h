#pragma once

#include "core/async/detached_work.h"
#include "core/async/stream.h"
#include "core/clock.h"
#include "core/models/social.h"
#include "core/models/tables.h"
#include "host/db/sql/sql_value.h"
#include "host/db/tables/guest_tables.h"
#include "host/services/host_events.h"

#include <QCoro/QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ostrel {

class ActivityLog;
class AppDatabase;
class FloorService;
class HostEventBus;
class MenuService;
class SettingsService;

// Everything tables do with each other and with staff from their phones: sessions with
// nicknames, presence, blocks, staff's pause of a table's chat, chat, gifts and celebrations.
// Sessions, blocks, mutes and send times live in memory only; chat messages and gifts are rows.
// Phone-facing refusals are ProtocolException; staff-facing ones carry the staff text.
class SocialService {
public:
    static constexpr std::chrono::seconds kSweepInterval{60};
    static constexpr std::int64_t kIdleSessionSecs = 3 * 60 * 60;
    static constexpr qsizetype kMaxNicknameLength = 24;
    // Read windows of the chat lists.
    static constexpr std::int64_t kChatHistorySecs = 6 * 60 * 60;
    static constexpr int kPhoneHistoryLimit = 150;
    static constexpr int kPublicLimit = 200;
    static constexpr int kStaffThreadLimit = 500;
    static constexpr qsizetype kMaxGiftIdLength = 64;
    static constexpr qsizetype kMaxGiftMessageLength = 80;
    static constexpr std::int64_t kMaxGiftQty = 10;
    static constexpr std::int64_t kMaxPendingGifts = 3;
    static constexpr std::int64_t kGiftAnswerSecs = 10 * 60;
    static constexpr int kGiftListLimit = 50;
    static constexpr qsizetype kMaxCelebrationNote = 600;

    // Listens to the bus and starts the sweep at once; the first sweep comes a minute later.
    SocialService(AppDatabase& db, HostEventBus& events, SettingsService& settings, FloorService& floor,
                  MenuService& menu, ActivityLog& activity, Clock clock = systemClock());
    SocialService(const SocialService&) = delete;
    SocialService& operator=(const SocialService&) = delete;
    ~SocialService();

    // Stops the sweep and the listening, then waits for the work they started.
    QCoro::Task<> dispose();

    // ---- Sessions and presence (social_sessions.cpp) ----

    // Refreshes the table's last-seen time when it has a session.
    void touch(std::int64_t tableId);
    // Starts the table's session when it has none; a given nickname is trimmed, cut to 24
    // UTF-16 units and filtered.
    QCoro::Task<> setSession(std::int64_t tableId, std::optional<QString> nickname);
    // Either id not a table in use is ignored: phones cannot grow the block sets at will.
    void setBlocked(std::int64_t tableId, std::int64_t otherId, bool blocked);
    [[nodiscard]] QCoro::Task<SocialState> stateFor(std::int64_t tableId);
    // Reads the settings once and answers any number of tables from that reading.
    [[nodiscard]] QCoro::Task<std::function<SocialState(std::int64_t)>> phoneStates();
    // "" without a session.
    [[nodiscard]] QString nicknameOf(std::int64_t tableId) const;
    // The tables with a session or an open visit, read afresh.
    [[nodiscard]] QCoro::Task<std::set<std::int64_t>> activeTableIds();

    // One entry per table in use, in table order, as last read from the database.
    [[nodiscard]] std::vector<TablePresence> presence() const;
    // The presence now (once the tables are read), and again after every social change, table
    // change or close, and every new reading of the tables.
    [[nodiscard]] Stream<std::vector<TablePresence>> watchPresence() const;
    // Staff pause a table's chat; an id that is not a table in use is ignored.
    void setMuted(std::int64_t tableId, bool muted);
    // Forgets the table's session, blocks, mute and send times, deletes its private and
    // staff-thread messages and expires its pending gifts.
    QCoro::Task<> endSession(std::int64_t tableId);
    // Ends the sessions idle for 3 hours whose table group has no open visit.
    QCoro::Task<> expireIdleSessions();

    // ---- Chat (social_chat.cpp) ----

    // To everyone without a target, else to that table.
    QCoro::Task<ChatMessage> send(std::int64_t tableId, std::optional<std::int64_t> toTableId, QString text,
                                  QString sticker);
    QCoro::Task<ChatMessage> sendToStaff(std::int64_t tableId, QString text, QString sticker);
    QCoro::Task<> report(std::int64_t tableId, std::int64_t messageId);
    // Oldest first: the table's last 6 hours, its own staff thread included.
    [[nodiscard]] QCoro::Task<std::vector<ChatMessage>> historyFor(std::int64_t tableId);

    QCoro::Task<ChatMessage> replyFromStaff(std::int64_t tableId, QString text, std::optional<std::int64_t> staffId);
    QCoro::Task<ChatMessage> postToEveryone(QString text, std::optional<std::int64_t> staffId);
    QCoro::Task<> markSeen(std::int64_t tableId);
    QCoro::Task<> deleteMessage(std::int64_t messageId);
    QCoro::Task<> dismissReport(std::int64_t messageId);
    // Newest first.
    [[nodiscard]] QCoro::Task<std::vector<ChatMessage>> publicMessages();
    [[nodiscard]] Stream<std::vector<ChatMessage>> watchPublic();
    // Every table's staff thread, oldest first.
    [[nodiscard]] QCoro::Task<std::vector<ChatMessage>> staffMessages();
    [[nodiscard]] Stream<std::vector<ChatMessage>> watchStaffMessages();
    // Newest first.
    [[nodiscard]] QCoro::Task<std::vector<ChatMessage>> reportedMessages();
    [[nodiscard]] Stream<std::vector<ChatMessage>> watchReported();

    // ---- Gifts (social_gifts.cpp) ----

    // Sending again under the same id gives the stored gift back.
    QCoro::Task<Gift> sendGift(std::int64_t tableId, GiftRequest request);
    // An accepted gift becomes the sending table's order, charged at the gift's price.
    QCoro::Task<Gift> respond(std::int64_t tableId, QString giftId, bool accept);
    // Newest first, since the party at the table began.
    [[nodiscard]] QCoro::Task<std::vector<Gift>> giftsFor(std::int64_t tableId);
    QCoro::Task<> expireOldGifts();

    // ---- Celebrations (social_celebrations.cpp) ----

    QCoro::Task<ServiceRequest> requestCelebration(std::int64_t tableId, CelebrationRequest request);
    QCoro::Task<> celebrate(std::int64_t tableId, bool announce, QString name, QString occasion);

private:
    struct Session {
        std::int64_t tableId = 0;
        QDateTime start;
        QString nickname;
        QDateTime lastSeen;
    };
    // The tables in use and those with an open visit, as last read.
    struct FloorView {
        std::vector<DiningTable> tables;
        std::set<std::int64_t> openVisits;
    };

    [[nodiscard]] static QCoro::Task<FloorView> readFloorView(AppDatabase& db, FloorService& floor);
    [[nodiscard]] Session* sessionOf(std::int64_t tableId);
    [[nodiscard]] const Session* sessionOf(std::int64_t tableId) const;
    [[nodiscard]] bool inUse(std::int64_t tableId) const;
    [[nodiscard]] QCoro::Task<QDateTime> sessionStartOf(std::int64_t tableId);
    void onEvent(const HostEvent& event);
    QCoro::Task<> moved(std::int64_t fromId, std::int64_t toId);
    QCoro::Task<> sweep();
    QCoro::Task<> logMuted(std::int64_t tableId, bool muted, std::optional<std::int64_t> staffId);
    void publishPresence();

    [[nodiscard]] ChatMessage withNickname(ChatMessage message) const;
    [[nodiscard]] std::vector<ChatMessage> withNicknames(std::vector<ChatMessage> messages) const;
    [[nodiscard]] Gift withNickname(Gift gift) const;
    // Refuses a target that is the sender, is not active or has blocked the sender.
    QCoro::Task<> checkTarget(std::int64_t tableId, std::int64_t targetId);
    QCoro::Task<ChatMessage> insertChat(ChatMessagesCompanion values);
    // A guest message past its room's checks: rate limit, last-seen time, filter, row, event.
    QCoro::Task<ChatMessage> postFromGuests(std::int64_t tableId, std::optional<std::int64_t> toTableId, QString body,
                                            QString sticker, bool staffThread, QStringList blockedWords);
    void posted(const ChatMessage& message);
    QCoro::Task<> logMessage(QString action, std::int64_t messageId);
    // Rows with no deletion time that the clause selects, built and in its order.
    QCoro::Task<std::vector<ChatMessage>> readMessages(std::string clause, SqlArgs args);

    // The one way a gift's status changes: only from `from`, so two answers, the sweep and a
    // session end never settle one gift twice. None when the row was not in `from`.
    QCoro::Task<std::optional<Gift>> settle(QString giftId, GiftStatus status, bool announce = true,
                                            GiftStatus from = GiftStatus::pending,
                                            std::optional<QString> orderId = std::nullopt);
    // Places the gift as the sender's order at its price; an order refusal leaves it failed.
    QCoro::Task<Gift> acceptGift(Gift gift);
    [[nodiscard]] QCoro::Task<Gift> currentGift(QString giftId);
    // "2× Dumplings", named in the restaurant's default language.
    [[nodiscard]] QCoro::Task<QString> giftText(Gift gift);
    // The receiving table's entry of its answer: the gift, " ← " and the sender's label.
    QCoro::Task<> logAnswer(QString action, Gift gift);

    AppDatabase& m_db;
    HostEventBus& m_events;
    SettingsService& m_settings;
    FloorService& m_floor;
    MenuService& m_menu;
    ActivityLog& m_activity;
    Clock m_clock;

    std::vector<Session> m_sessions;
    std::map<std::int64_t, std::set<std::int64_t>> m_blocks;
    std::set<std::int64_t> m_muted;
    std::map<std::int64_t, std::vector<QDateTime>> m_sendTimes;
    std::optional<FloorView> m_floorView;

    StreamController<std::vector<TablePresence>> m_presence;
    Subscription m_listening;
    Subscription m_floorWatch;
    std::unique_ptr<QTimer> m_sweepTimer;
    bool m_sweeping = false;
    // What nobody awaits; dispose waits for it.
    DetachedWork m_work;
};

} // namespace ostrel
