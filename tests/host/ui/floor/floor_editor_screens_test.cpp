// The floor editor over a real host with placed and unplaced tables, areas, a wall and a label,
// rendered in every staff language, light and dark, without QML warnings; so is the dialog that
// sends a table to another floor.
#include "host/texts/staff_languages.h"
#include "host/ui/root/host_fixture.h"
#include "sample_floor.h"
#include "screen_shots.h"

namespace ostrel {
namespace {

using FloorEditorScreensTest = test::ScreenHostFixture;

TEST_F(FloorEditorScreensTest, TheEditorWithHelpAndWithATableSelected)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    fillSampleFloor(host);
    ASSERT_TRUE(host.staffId());

    test::shootScreen("Ostrel.Floor.FloorEditorScreen", "FloorEditor", StaffLanguages::all(), {1280, 800});
    test::shootScreen("Ostrel.Floor.FloorEditorTable", "FloorEditor-table", {"en", "mn"}, {1280, 800});
    test::shootScreen("Ostrel.Floor.MoveToFloorDialog", "MoveToFloorDialog", StaffLanguages::all(), {800, 600});
}

} // namespace
} // namespace ostrel
