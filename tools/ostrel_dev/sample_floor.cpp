// A sample floor plan on the screens' host, for the floor editor's screenshots.
#include "sample_floor.h"

#include "sample_fill.h"
#include "host/ui/root/host_providers.h"

#include <algorithm>
#include <iterator>

namespace ostrel {

namespace {

// Makes the sample plan by reading the stored layout, changing it in memory and saving it whole.
// The owner has to be signed in before the save, which takes the staff id. fillSampleFloor runs
// the coroutine through fillAndWait.
QCoro::Task<> fillFloor(HostProviders& host)
{
    HostCore& core = host.core();
    // Numbered as the set-up does, before anyone works here.
    auto numbering = core.floor.createNumberedTables(7);
    co_await numbering;
    auto signingIn = signInSampleOwner(host);
    co_await signingIn;
    auto laying = core.floorPlan.layout();
    FloorLayout layout = co_await laying;
    const QPoint spots[] = {{75, 325}, {225, 325}, {375, 325}, {650, 100}, {800, 100}};
    // Keeps only as many tables as there are spots, so the loop never reads past `spots`: of seven
    // tables five stay in the layout, and of three all stay.
    layout.tables.resize(std::min(layout.tables.size(), std::size(spots)));
    for (std::size_t i = 0; i < layout.tables.size(); ++i) {
        layout.tables[i].x = spots[i].x();
        layout.tables[i].y = spots[i].y();
    }
    // Index 3 exists only with four tables or more; a shorter layout simply gets no round one.
    if (layout.tables.size() > 3)
        layout.tables[3].shape = QStringLiteral("round");
    layout.zones = {
        {.kind = QStringLiteral("area"), .label = QStringLiteral("Terrace"), .x = 25, .y = 275, .width = 525, .height = 250},
        {.kind = QStringLiteral("wall"), .x = 575, .y = 50, .width = 12, .height = 500},
        {.kind = QStringLiteral("label"), .label = QStringLiteral("Entrance"), .x = 650, .y = 550, .width = 225, .height = 50}};
    auto saving = core.floorPlan.save(layout, host.staffId());
    co_await saving;
}

} // namespace

void fillSampleFloor(HostProviders& host)
{
    fillAndWait(host, &fillFloor);
}

} // namespace ostrel
