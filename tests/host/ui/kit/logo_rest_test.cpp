/*
 * Checks that the logo asks for frames only while its picture changes, first on the pure timing
 * functions and then on an OstrelLogo in a shown window. The window tests run on a clock of their
 * own: they set now and then call advance(), which moves the phase to that time. Whether the logo
 * moves at all also depends on recent staff input, reduced motion and visibility. Input and
 * reduced motion are shared by the process, so they are put back after use.
 */
#include "host/ui/kit/logo_motion.h"
#include "host/ui/kit/ostrel_logo.h"
#include "host/ui/kit/staff_input.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace ostrel {
namespace {

using std::chrono::milliseconds;

TEST(LogoRest, StillStretchesWaitForTheNextMovement)
{
    // Times are fractions of a cycle. A moving moment returns itself and a still one the start of
    // the next movement, which may lie in the next cycle: 0.90 gives 1.46, not 0.46, so the wait
    // stays positive.
    const struct {
        double t;
        double next;
    } cases[] = {{0, 0.46},   {0.3, 0.46}, {0.46, 0.46}, {0.5, 0.5},  {0.62, 0.70},
                 {0.65, 0.70}, {0.75, 0.75}, {0.90, 1.46}, {0.95, 1.46}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(logoNextMotion(c.t), c.next) << c.t;
    // With a cycle of 5000 ms, the first movement at 0.46 is 2300 ms away. From 4500 ms (0.90) to
    // 1.46, or 7300 ms, it is 2800 ms.
    EXPECT_EQ(logoFrameDelayMs(0), 2300);
    EXPECT_EQ(logoFrameDelayMs(2500), kLogoFrameMs);
    EXPECT_EQ(logoFrameDelayMs(3200), 300);
    EXPECT_EQ(logoFrameDelayMs(4500), 2800);
}

TEST(LogoRest, EveryWaitCoversOnlyOnePose)
{
    // Over a whole cycle: wherever the mark waits longer than a frame, nothing it would have
    // drawn in between differs from what it shows.
    int waited = 0;
    for (int into = 0; into < kLogoCycleMs; ++into) {
        const int delay = logoFrameDelayMs(into);
        if (delay <= kLogoFrameMs)
            continue;
        waited += 1;
        const LogoPose shown = logoPose(double(into) / kLogoCycleMs);
        for (int later = into + 1; later < into + delay; ++later)
            ASSERT_EQ(logoPose(double(later % kLogoCycleMs) / kLogoCycleMs), shown) << into << " " << later;
    }
    // Without this the loop could pass by skipping every moment.
    EXPECT_GT(waited, kLogoCycleMs / 2);
}

class ShownLogo : public testing::Test {
protected:
    void SetUp() override
    {
        StaffInput::instance().noteInput();
        window.resize(64, 64);
        window.show();
        logo.setSize({22, 22});
        // Set before the logo joins the window, so a cycle started by that already reads the
        // test's time.
        logo.setClock([this] { return now; });
        logo.setParentItem(window.contentItem());
    }
    void TearDown() override
    {
        StaffInput::instance().setQuietTime(std::chrono::minutes(2));
        StaffInput::instance().noteInput();
    }
    // The cycle's moments reached one frame after another, up to `until` (ms into the first cycle).
    void runUntil(int until)
    {
        for (auto next = now + milliseconds(kLogoFrameMs); next <= start + milliseconds(until); next += milliseconds(kLogoFrameMs)) {
            now = next;
            logo.advance();
        }
    }

    // Declared before the logo, so it is destroyed after it and the logo never outlives its parent
    // item.
    QQuickWindow window;
    OstrelLogo logo;
    const milliseconds start{1'000'000};
    milliseconds now = start;
};

TEST_F(ShownLogo, AsksForNoDrawingWhileTheCycleIsStill)
{
    ASSERT_TRUE(logo.moving());
    QSignalSpy drawings(&logo, &OstrelLogo::drawingChanged);
    runUntil(2290);
    EXPECT_EQ(drawings.count(), 0);
    runUntil(3090);
    EXPECT_GT(drawings.count(), 10);
    // The steam held at its full height between 62 % and 70 %.
    const auto held = drawings.count();
    // 3120 ms is just past 62 % (3100 ms), so one last drawing may still bring the mark to its
    // held pose.
    now = start + milliseconds(3120);
    logo.advance();
    const auto atHold = drawings.count();
    runUntil(3480);
    EXPECT_EQ(drawings.count(), atHold);
    EXPECT_LE(atHold - held, 1);
}

TEST_F(ShownLogo, RestsAfterTheQuietTimeAndStartsAgainOnInput)
{
    now = start + milliseconds(3200);
    logo.advance();
    ASSERT_GT(logo.phase(), 0.6);
    StaffInput::instance().setQuietTime(milliseconds(200));
    // The quiet time runs on real time, as now stands still during this wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !logo.moving(); }));
    EXPECT_EQ(logo.phase(), 0);

    QTest::mouseMove(&window, {10, 10});
    EXPECT_TRUE(logo.moving());
    // The cycle starts over from its still beginning.
    EXPECT_EQ(logo.phase(), 0);
    now += milliseconds(1000);
    logo.advance();
    // 1000 of 5000 ms, counted from the mouse movement; counted from the first start it would be
    // 0.84.
    EXPECT_DOUBLE_EQ(logo.phase(), 0.2);
}

TEST_F(ShownLogo, ReducedMotionKeepsTheLidClosed)
{
    now = start + milliseconds(3200);
    logo.advance();
    OstrelLogo::setReduceMotion(true);
    EXPECT_FALSE(logo.moving());
    EXPECT_EQ(logo.phase(), 0);
    // TearDown() does not reset this static switch, so the test does.
    OstrelLogo::setReduceMotion(false);
    EXPECT_TRUE(logo.moving());
}

TEST_F(ShownLogo, RestsWhileHiddenOrMinimised)
{
    logo.setVisible(false);
    EXPECT_FALSE(logo.moving());
    logo.setVisible(true);
    EXPECT_TRUE(logo.moving());
    window.showMinimized();
    // The window system reports the new state through events, so this waits, while hiding takes
    // effect at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !logo.moving(); }));
    window.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return logo.moving(); }));
    window.hide();
    EXPECT_FALSE(logo.moving());
}

} // namespace
} // namespace ostrel
