// Role-checked staff changes of the guest Wi-Fi card and the table codes.
#include "host/services/guests/guest_changes.h"

#include "core/json.h"
#include "host/db/database.h"
#include "host/services/guests/guest_service.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_rows.h"
#include "host/services/staff/staff_access.h"

namespace ostrel {
namespace {

// Reads, changes and writes the card in one transaction; `check` runs first in it.
QCoro::Task<GuestWifi> updateWifi(AppDatabase& db, ActivityLog& activity, std::function<void(GuestWifi&)> change,
                                  std::function<void(Connection&)> check)
{
    // Reading and writing in one transaction keeps a change made in between from being lost. A
    // check that throws ends the job before the card is read.
    auto storing = db.transaction([change, check](Connection& c) {
        if (check)
            check(c);
        const QString key = QString::fromLatin1(GuestService::kGuestWifiKey);
        GuestWifi card = GuestWifi::parse(readSetting(c, key));
        change(card);
        writeSetting(c, key, fromUtf8(dumpJson(card.toJson())));
        return card;
    });
    const GuestWifi card = co_await storing;
    auto logging = activity.staff(QStringLiteral("guest_wifi_saved"), {.details = card.name});
    co_await logging;
    co_return card;
}

} // namespace

QCoro::Task<GuestWifi> changeWifi(AppDatabase& db, ActivityLog& activity, std::function<void(GuestWifi&)> change,
                                  std::optional<std::int64_t> actor)
{
    // The role is looked up inside the transaction that writes, so it is the role held at the time
    // of the change.
    return updateWifi(db, activity, std::move(change),
                      [actor](Connection& c) { requireRole(c, actor, StaffRole::manager, kWifiNeedsManager); });
}

QCoro::Task<GuestWifi> rememberCardAddress(AppDatabase& db, ActivityLog& activity, QString address)
{
    // This first read spares a write and a log entry each time cards are printed with the same
    // address. updateWifi reads the card again in its own transaction, so a name changed in
    // between is kept.
    auto reading = db.run([](Connection& c) { return GuestWifi::parse(readSetting(c, QString::fromLatin1(GuestService::kGuestWifiKey))); });
    const GuestWifi stored = co_await reading;
    if (stored.address == address)
        co_return stored;
    // The empty check at the end skips the role test.
    auto storing = updateWifi(
        db, activity,
        [address](GuestWifi& card) {
            card.address = address;
            card.reserved = false;
        },
        {});
    co_return co_await storing;
}

QCoro::Task<QString> renewTableCode(AppDatabase& db, GuestService& guests, std::int64_t tableId,
                                    std::optional<std::int64_t> actor)
{
    // GuestService::renew takes no actor, so the role is tested in a job of its own first; a
    // refusal is thrown at the co_await and the code stays as it was.
    auto checking = db.run([actor](Connection& c) { requireRole(c, actor, StaffRole::manager, kRenewNeedsManager); });
    co_await checking;
    auto renewing = guests.renew(tableId);
    co_return co_await renewing;
}

} // namespace ostrel
