#pragma once

#include "core/async/lock_chain.h"
#include "host/services/guests/guest_wifi.h"
#include "host/services/host_events.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace ostrel {

class ActivityLog;
class AppDatabase;
class Connection;
class FloorService;
class HostEventBus;
class SettingsService;

// One table's guest code, as its QR card carries it.
struct TableCode {
    std::int64_t tableId = 0;
    QString code;

    friend bool operator==(const TableCode&, const TableCode&) = default;
};

// The table in use that a table's code admits to, and the table's floor (none: the first floor).
struct Admission {
    std::int64_t tableId = 0;
    std::optional<std::int64_t> floorId;
};

// Every access code that lets a device outside the host reach it (one per table, the kitchen
// screen's, the music player's, the site's), the links that carry them and the guest Wi-Fi
// card. All of it lives in the settings; changes of codes run one after another.
class GuestService {
public:
    static constexpr qsizetype kCodeLength = 10;
    // Lower-case letters without i, l and o, then 2 to 9: nothing to misread on a printed card.
    static constexpr QStringView kCodeAlphabet = u"abcdefghjkmnpqrstuvwxyz23456789";
    static constexpr int kPlainHttpPort = 80;
    static constexpr const char* kGuestCodesKey = "guestCodes";
    // Where a wholly unreadable "guestCodes" value is kept before new codes replace it, so
    // the printed cards' codes can still be recovered by hand.
    static constexpr const char* kUnreadableCodesKey = "guestCodesUnreadable";
    // Reads a stored "guestCodes" value as far as the codes need it read whole: throws unless it
    // is a JSON object.
    static void readStoredCodes(const QString& stored);
    static constexpr const char* kSiteIdKey = "siteId";
    static constexpr const char* kMusicCodeKey = "musicCode";
    static constexpr const char* kKitchenCodeKey = "kitchenCode";
    static constexpr const char* kGuestWifiKey = "guestWifi";
    static constexpr const char* kMusicLinkNeedsManager = "Only an owner or a manager can make a new music player link";
    static constexpr const char* kKitchenLinkNeedsManager = "Only an owner or a manager can make a new kitchen link";

    GuestService(AppDatabase& db, SettingsService& settings, FloorService& floor, HostEventBus& events, ActivityLog& activity);

    // Every table in use with its code, in table order; tables without one get one now.
    [[nodiscard]] QCoro::Task<std::vector<TableCode>> codes();
    // A new code for the table; the old one admits nobody from now on.
    QCoro::Task<QString> renew(std::int64_t tableId);
    // The table in use that the code admits to.
    [[nodiscard]] QCoro::Task<std::optional<std::int64_t>> tableFor(QString code);
    // The same with the table's floor. The codes and tables are read once and kept until one of
    // them changes, so a phone's request that finds them current waits for no database read.
    [[nodiscard]] QCoro::Task<std::optional<Admission>> admission(QString code);

    // Each made and stored on first use.
    [[nodiscard]] QCoro::Task<QString> siteId();
    [[nodiscard]] QCoro::Task<QString> musicCode();
    [[nodiscard]] QCoro::Task<QString> kitchenCode();
    // Refused for `actor` unless an owner or a manager.
    QCoro::Task<QString> renewMusicCode(std::optional<std::int64_t> actor);
    // Only an owner or a manager renews the kitchen link (`actor`); without an actor only while
    // nobody is on the staff list yet.
    QCoro::Task<QString> renewKitchenCode(std::optional<std::int64_t> actor = std::nullopt);
    // Never make a code.
    [[nodiscard]] QCoro::Task<bool> isMusicCode(QString text);
    [[nodiscard]] QCoro::Task<bool> isKitchenCode(QString text);

    [[nodiscard]] static QString menuLink(const QString& address, int port, const QString& code);
    [[nodiscard]] static QString kitchenLink(const QString& address, int port, const QString& code);
    [[nodiscard]] static QString musicLink(const QString& address, int port, const QString& code);

    // A stored card that cannot be read fails with JsonFormatError.
    [[nodiscard]] QCoro::Task<GuestWifi> wifi();
    QCoro::Task<> saveWifi(GuestWifi card);

private:
    using CodeList = std::vector<TableCode>;
    struct StoredCodes {
        CodeList codes;
        // The raw value when none of it could be read.
        std::optional<QString> unreadable;
        // The codes were taken from a backup, the stored value lacking or unreadable.
        bool fromBackup = false;
    };

    [[nodiscard]] static QString newCode();
    // The table codes in stored order. Entries that cannot be read are left out and reported; a
    // value lacking or unreadable gives the newest backup's codes.
    [[nodiscard]] QCoro::Task<StoredCodes> loadCodes();
    [[nodiscard]] StoredCodes decodeCodes(const std::optional<QString>& stored);
    // An unreadable value that was read is kept aside first.
    QCoro::Task<> saveCodes(StoredCodes stored);
    void reportOnce(const QString& problem);
    // The stored code under the key, replaced when it does not have a code's length.
    [[nodiscard]] QCoro::Task<QString> ensureCode(QString key);
    // `check` runs in the same job as the write, before it.
    QCoro::Task<QString> renewCode(QString key, HostEvent renewed, QString action,
                                   std::function<void(Connection&)> check = {});
    [[nodiscard]] QCoro::Task<bool> isCode(QString key, QString text);

    // Every code's admission, with the database's change count of what it was read from.
    struct KeptAdmissions {
        std::uint64_t changeCount = 0;
        std::map<QString, Admission> byCode;
    };
    [[nodiscard]] QCoro::Task<std::shared_ptr<const KeptAdmissions>> keptAdmissions();
    [[nodiscard]] bool isCurrent(const KeptAdmissions& kept) const;

    AppDatabase& m_db;
    SettingsService& m_settings;
    FloorService& m_floor;
    HostEventBus& m_events;
    ActivityLog& m_activity;
    LockChain m_lock;
    // One reading of the admissions at a time; callers meanwhile take its result.
    LockChain m_admissionReads;
    std::shared_ptr<const KeptAdmissions> m_admissions;
    // A damaged value is met again at every read until it is rewritten; report each problem once.
    std::set<QString> m_reported;
};

} // namespace ostrel
