// Printers, tables on two floors and the guest Wi-Fi, for the printers' and QR codes' screenshots.
#include "sample_printers.h"

#include "sample_fill.h"
#include "sample_objects.h"

#include "host/services/menu/sample_menu.h"
#include "host/ui/root/host_providers.h"

namespace ostrel {

namespace {

// Sets up printers, tables and the guest Wi-Fi through the host's services, then waits for the
// host's own lists to catch up. fillPrinters adds the menu before the printers, because the bar's
// categories are read from it, and signs in before the tables and floors, whose calls take the
// staff id. SamplePrinters::draft later reads the host's current settings and menu, not the
// database.
constexpr std::int64_t kGoneCategory = 999999;

QCoro::Task<> fillPrinters(HostProviders& host)
{
    auto signingIn = signInSampleOwner(host);
    co_await signingIn;
    HostCore& core = host.core();
    auto addingDishes = core.menu.addSampleDishes(bundledSamplePhotos(core.images));
    co_await addingDishes;
    auto reading = core.menu.snapshot();
    const MenuSnapshot menu = co_await reading;
    std::vector<std::int64_t> drinks;
    // Starts at the last two categories, or at 0 when there are fewer: five categories start at
    // index 3, one at index 0. The size is compared before subtracting, since an unsigned 1 - 2
    // would wrap round to a huge index.
    for (std::size_t i = menu.categories.size() >= 2 ? menu.categories.size() - 2 : 0; i < menu.categories.size(); ++i)
        drinks.push_back(menu.categories[i].id);

    const PrintSettings settings{
        {{QStringLiteral("k1"), QStringLiteral("Kitchen"), QStringLiteral("192.168.1.50"), 9100, 80, true, {}, false},
         {QStringLiteral("b1"), QStringLiteral("Bar"), QStringLiteral("192.168.1.51"), 9100, 58, true, drinks, false},
         {QStringLiteral("c1"), QStringLiteral("Counter"), QStringLiteral("192.168.1.52"), 9100, 80, false, {}, true},
         // Chosen for a category since deleted from the menu.
         {QStringLiteral("p1"), QStringLiteral("Pastry"), QStringLiteral("192.168.1.53"), 9100, 58, true, {kGoneCategory}, false}},
        KitchenPrintTrigger::onArrival,
        QStringLiteral("en")};
    auto saving = core.printing.saveSettings(settings);
    co_await saving;

    for (const char* label : {"1", "2", "3", "12"}) {
        auto adding = core.floor.addTable(QString::fromLatin1(label), FloorService::kDefaultSeats, true, host.staffId());
        co_await adding;
    }
    auto addingFloor = core.floorPlan.addFloor(QStringLiteral("Terrace"), host.staffId());
    const std::int64_t terrace = co_await addingFloor;
    // Uses label 12 a second time; moving this table to the terrace is what puts the same label on
    // two floors.
    auto addingTerrace = core.floor.addTable(QStringLiteral("12"), FloorService::kDefaultSeats, true, host.staffId());
    const std::int64_t outside = co_await addingTerrace;
    auto moving = core.floorPlan.moveTableToFloor(outside, terrace, host.staffId());
    co_await moving;

    auto wifi = core.guests.saveWifi({QStringLiteral("Lomarin Guests"), QStringLiteral("welcome2024"), {}, false});
    co_await wifi;
    host.refreshGuestWifi();
    host.refreshGuestCodes();
}

} // namespace

void fillSamplePrinters(HostProviders& host)
{
    // Five tables are the labels 1, 2, 3 and 12 and the terrace's own 12, with a guest code for
    // each. The counts are exact, so a host that already held tables would wait until the timeout.
    fillAndWait(host, &fillPrinters, [&host] {
        const auto& tables = host.tables().current();
        const auto& names = host.tableFloorNames().current();
        return tables && tables->size() == 5 && names && !names->empty() && host.printSettings().current()
               && host.guestCodes().size() == 5;
    });
}

PrinterDraft* SamplePrinters::draft() const
{
    HostProviders& host = HostProviders::instance();
    const auto& settings = host.printSettings().current();
    const auto& menu = host.menu().current();
    std::optional<PrinterConfig> bar;
    // Index 1 is the bar in the order fillPrinters saves the printers; with fewer than two the
    // draft is built on no printer.
    if (settings && settings->printers.size() > 1)
        bar = settings->printers[1];
    return handedToQml(new PrinterDraft(host, bar, menu ? menu->categories : std::vector<MenuCategory>()));
}

} // namespace ostrel
