// The sample restaurant, tables and staff, for the Settings page's screenshots.
#include "sample_settings.h"

#include "sample_fill.h"

#include "host/ui/root/host_providers.h"

namespace ostrel {

namespace {

// Fills the restaurant's settings, tables and staff one after another, then waits for the host's
// lists to show them. The owner is signed in first, and their id goes with the table, floor and
// staff changes that follow. The settings are read, changed and saved whole, so fields not named
// here go back as they were read.
QCoro::Task<> fillSettings(HostProviders& host)
{
    HostCore& core = host.core();
    auto signingIn = signInSampleOwner(host);
    co_await signingIn;
    const std::optional<std::int64_t> owner = host.staffId();

    auto reading = core.settings.restaurant();
    RestaurantSettings settings = co_await reading;
    settings.name = QStringLiteral("Steppe Grill");
    settings.tipsEnabled = true;
    settings.tipPresets = {5, 10, 15};
    settings.orderingPausedMessage = QStringLiteral("The kitchen opens again at 18:00");
    settings.freeRequests = {QStringLiteral("water"), QStringLiteral("napkins"), QStringLiteral("baby_chair")};
    settings.billFooter = QStringLiteral("Peace Avenue 12, Ulaanbaatar");
    auto saving = core.settings.saveRestaurant(settings);
    co_await saving;

    for (const char* label : {"1", "2", "3", "10", "12", "Bar"}) {
        auto adding = core.floor.addTable(QString::fromLatin1(label), FloorService::kDefaultSeats, true, owner);
        co_await adding;
    }
    auto addingFloor = core.floorPlan.addFloor(QStringLiteral("Terrace"), owner);
    const std::int64_t terrace = co_await addingFloor;
    // Label 12 again, so it stands on two floors after the move; this table has 6 seats where the
    // others take the default.
    auto addingTerraceTable = core.floor.addTable(QStringLiteral("12"), 6, true, owner);
    const std::int64_t terraceTable = co_await addingTerraceTable;
    auto moving = core.floorPlan.moveTableToFloor(terraceTable, terrace, owner);
    co_await moving;

    auto manager = core.staff.addStaff(QStringLiteral("Bold"), QStringLiteral("5502"), StaffRole::manager, owner);
    co_await manager;
    auto waiter = core.staff.addStaff(QStringLiteral("Tuya"), QStringLiteral("6613"), StaffRole::waiter, owner);
    co_await waiter;
    auto leaving = core.staff.addStaff(QStringLiteral("Dorj"), QStringLiteral("7724"), StaffRole::waiter, owner);
    const std::int64_t left = co_await leaving;
    // Leaving takes two steps: the account is added, then updated by the id just returned, with
    // the same name and role and false for being active.
    auto deactivating = core.staff.updateStaff(left, QStringLiteral("Dorj"), std::nullopt, StaffRole::waiter, false, owner);
    co_await deactivating;
}

} // namespace

void fillSampleSettings(HostProviders& host)
{
    // Four staff are the signed-in owner and the three added here, so the list has to count the
    // inactive one too. Seven tables are the six labels in the loop and the terrace's 12.
    fillAndWait(host, &fillSettings, [&host] {
        const auto& staff = host.staffList().current();
        const auto& names = host.tableFloorNames().current();
        const auto& tables = host.tables().current();
        return staff && staff->size() == 4 && names && !names->empty() && tables && tables->size() == 7;
    });
}

} // namespace ostrel
