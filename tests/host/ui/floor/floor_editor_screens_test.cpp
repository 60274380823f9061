// The floor editor over a real host with placed and unplaced tables, areas, a wall and a label,
// rendered in every staff language, light and dark, without QML warnings.
#include "host/texts/staff_languages.h"
#include "host/ui/root/host_fixture.h"
#include "screen_shots.h"

namespace ostrel {
namespace {

using FloorEditorScreensTest = test::ScreenHostFixture;

TEST_F(FloorEditorScreensTest, TheEditorWithHelpAndWithATableSelected)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    test::setUpRestaurant(host.core(), 7);
    ASSERT_TRUE(test::runTask(host.session()->login(QString::fromUtf8(test::kOwnerPin))));

    FloorLayout layout = test::runTask(host.core().floorPlan.layout());
    ASSERT_EQ(layout.tables.size(), 7u);
    const QPoint spots[] = {{75, 325}, {225, 325}, {375, 325}, {650, 100}, {800, 100}};
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        layout.tables[i].x = spots[i].x();
        layout.tables[i].y = spots[i].y();
    }
    layout.tables[3].shape = QStringLiteral("round");
    layout.tables.resize(std::size(spots));
    layout.zones = {{.kind = QStringLiteral("area"), .label = QStringLiteral("Terrace"), .x = 25, .y = 275, .width = 525, .height = 250},
                    {.kind = QStringLiteral("wall"), .x = 575, .y = 50, .width = 12, .height = 500},
                    {.kind = QStringLiteral("label"), .label = QStringLiteral("Entrance"), .x = 650, .y = 550, .width = 225, .height = 50}};
    test::runTask(host.core().floorPlan.save(layout, host.staffId()));

    test::shootScreen("Ostrel.Floor.FloorEditorScreen", "FloorEditor", StaffLanguages::all(), {1280, 800});
    test::shootScreen("Ostrel.Floor.FloorEditorTable", "FloorEditor-table", {"en", "mn"}, {1280, 800});
}

} // namespace
} // namespace ostrel
