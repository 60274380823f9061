/*
 * Checks who may change the guest Wi-Fi card or renew a table's code, and what happens to the card
 * when its address is remembered. The changes are made by free functions, and the result is read
 * back through a GuestService working on the same settings.
 */
#include "host/services/guests/guest_changes.h"

#include "core/refused_action.h"
#include "host/services/guests/guest_service.h"
#include "support/refusal.h"

#include "host/services/floor/floor_fixture.h"

namespace ostrel {
namespace {

using test::runTask;

class GuestChangesTest : public test::FloorFixture {
protected:
    GuestService guests{db, settings, floor, bus, activity};
    // Added while nobody is on the staff list.
    std::int64_t table = addTable("1");
    // Members are initialised from top to bottom, so the staff must stay below `table` for it to
    // be added first.
    std::int64_t manager = addStaff("manager", true);
    std::int64_t waiter = addStaff("waiter", true);

    GuestWifi stored() { return runTask(guests.wifi()); }
};

TEST_F(GuestChangesTest, OnlyOwnersAndManagersChangeTheWifiOrRenewACode)
{
    // saveWifi takes no actor here and sets the starting card without a role check.
    runTask(guests.saveWifi({.name = QStringLiteral("Cafe"), .address = QStringLiteral("10.0.0.2")}));
    const auto rename = [](GuestWifi& card) { card.name = QStringLiteral("Cafe 2"); };
    const QString code = runTask(guests.codes()).at(0).code;

    // A waiter, nobody at all, and an id that is not on the staff list.
    for (const std::optional<std::int64_t> actor : {std::optional(waiter), std::optional<std::int64_t>(), std::optional<std::int64_t>(999)}) {
        EXPECT_EQ(test::refusal<RefusedAction>([&] { runTask(changeWifi(db, activity, rename, actor)); }), kWifiNeedsManager);
        EXPECT_EQ(test::refusal<RefusedAction>([&] { runTask(renewTableCode(db, guests, table, actor)); }), kRenewNeedsManager);
    }
    // The refusal has to come before anything is written, so both the card and the code are as
    // they were.
    EXPECT_EQ(stored().name, QStringLiteral("Cafe"));
    EXPECT_EQ(runTask(guests.codes()).at(0).code, code);

    const GuestWifi changed = runTask(changeWifi(db, activity, rename, manager));
    EXPECT_EQ(changed, (GuestWifi{.name = QStringLiteral("Cafe 2"), .address = QStringLiteral("10.0.0.2")}));
    EXPECT_EQ(stored(), changed);
    // The last entry is read because the first saveWifi has already logged one.
    EXPECT_EQ(logged("guest_wifi_saved").back().details, "Cafe 2");
    EXPECT_NE(runTask(renewTableCode(db, guests, table, manager)), code);
}

TEST_F(GuestChangesTest, RememberingTheCardAddressTouchesOnlyTheAddressFields)
{
    runTask(guests.saveWifi({QStringLiteral("Cafe"), QStringLiteral("pw"), QStringLiteral("10.0.0.2"), true}));
    const auto saved = logged("guest_wifi_saved").size();

    // `reserved` stays true as long as the address is the same.
    EXPECT_TRUE(runTask(rememberCardAddress(db, activity, QStringLiteral("10.0.0.2"))).reserved);
    EXPECT_EQ(logged("guest_wifi_saved").size(), saved) << "the same address stores nothing";

    // A new address resets `reserved` to false, while the name and password are kept.
    const GuestWifi moved = runTask(rememberCardAddress(db, activity, QStringLiteral("10.0.0.9")));
    EXPECT_EQ(moved, (GuestWifi{QStringLiteral("Cafe"), QStringLiteral("pw"), QStringLiteral("10.0.0.9"), false}));
    EXPECT_EQ(stored(), moved);
}

} // namespace
} // namespace ostrel
