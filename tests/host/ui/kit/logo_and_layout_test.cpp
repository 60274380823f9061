#include "host/ui/kit/layout_rules.h"
#include "host/ui/kit/logo_motion.h"
#include "host/ui/kit/ostrel_logo.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(LogoMotion, KeyframesAtTheNamedMoments)
{
    const LogoPose rest = logoPose(0);
    EXPECT_EQ(rest.lidLift, 0);
    EXPECT_EQ(rest.steamOpacity, 0);
    EXPECT_EQ(rest.steamRise, 1.5);

    const LogoPose steaming = logoPose(0.64);
    EXPECT_DOUBLE_EQ(steaming.steamOpacity, 1);
    EXPECT_DOUBLE_EQ(steaming.lidLift, -5.5);
    EXPECT_DOUBLE_EQ(steaming.lidTilt, -6);

    const LogoPose bounce = logoPose(0.86);
    EXPECT_DOUBLE_EQ(bounce.lidLift, -0.8);
    EXPECT_DOUBLE_EQ(bounce.lidTilt, 0);

    EXPECT_DOUBLE_EQ(logoPose(0.78).steamOpacity, 0);
    EXPECT_DOUBLE_EQ(logoPose(1).lidLift, 0);
    // Half way from 0.46 to 0.58 the symmetric ease is half way.
    EXPECT_NEAR(logoPose(0.52).lidLift, -2.75, 1e-6);
    // The ease out is past half way at half time.
    EXPECT_LT(logoPose(0.58).steamOpacity, 1);
    EXPECT_GT(logoPose(0.58).steamOpacity, 0.5);
}

TEST(LogoMotion, EasingEndsAndShape)
{
    EXPECT_EQ(kEaseInOut.at(0), 0);
    EXPECT_EQ(kEaseInOut.at(1), 1);
    EXPECT_NEAR(kEaseInOut.at(0.5), 0.5, 1e-9);
    EXPECT_LT(kEaseInOut.at(0.2), 0.2);
    EXPECT_GT(kEaseOut.at(0.2), 0.2);
}

QImage drawMark(int side, double phase)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    OstrelLogo::paintMark(&painter, side, phase, QColor::fromRgba(0xFFB23A1E), Qt::white);
    return image;
}

TEST(LogoMotion, StillMarkRestsAndScalesUniformly)
{
    // (25, 36) of 64 lies inside the closed dome and clear of it once the lid is up.
    const auto domePixel = [](const QImage& image) { return image.pixelColor(25 * 4, 36 * 4); };
    EXPECT_EQ(domePixel(drawMark(256, 0)), QColor(Qt::white));
    EXPECT_EQ(domePixel(drawMark(256, 0.64)), QColor::fromRgba(0xFFB23A1E));
    EXPECT_EQ(drawMark(256, 0), drawMark(256, 0.3));

    const QImage small = drawMark(64, 0);
    const QImage large = drawMark(128, 0).scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int different = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            different += std::abs(qGray(small.pixel(x, y)) - qGray(large.pixel(x, y))) > 60;
    EXPECT_LT(different, 40);
}

TEST(PageLayout, BreakpointsAndModalSizesOnAFullHdWindow)
{
    EXPECT_FALSE(actionsBesideTitle(899));
    EXPECT_TRUE(actionsBesideTitle(900));
    EXPECT_FALSE(panelsSideBySide(999));
    EXPECT_TRUE(panelsSideBySide(1000));
    EXPECT_EQ(sectionColumns(1, 2000), 1);
    EXPECT_EQ(sectionColumns(2, 1100), 2);
    EXPECT_EQ(sectionColumns(2, 1099), 1);
    EXPECT_EQ(sectionColumns(5, 1400), 2);

    const QSizeF fullHd(1920, 1080);
    EXPECT_EQ(modalBox(ModalSize::small, fullHd), QSizeF(480, 0));
    EXPECT_EQ(modalBox(ModalSize::medium, fullHd), QSizeF(760, 760));
    EXPECT_EQ(modalBox(ModalSize::large, fullHd), QSizeF(1200, 860));
    // A small window keeps 24 px free on every side.
    EXPECT_EQ(modalBox(ModalSize::large, QSizeF(1024, 700)), QSizeF(976, 652));
}

// A 200 x 300 drop-down from a 100 x 40 control in a 1366 x 768 window.
TEST(DropPlace, BelowTheControlAboveWhenNoRoomAndAlwaysInsideTheWindow)
{
    const QSizeF popup(200, 300);
    const QSizeF window(1366, 768);
    struct Case {
        QRectF control;
        QPointF place;
    };
    const Case cases[] = {
        {{100, 100, 100, 40}, {0, 44}},      // room below
        {{100, 700, 100, 40}, {0, -304}},    // last row: above
        {{1300, 100, 60, 40}, {-142, 44}},   // right edge: moved left
        {{2, 100, 100, 40}, {6, 44}},        // left edge: moved right
        {{100, 416, 100, 40}, {0, 44}},      // ends 8 px above the bottom exactly
        {{100, 420, 100, 40}, {0, -304}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dropPlace(c.control, popup, window, 4), c.place) << c.control.y() << "," << c.control.x();
    // Too tall for either side: the side with more room, kept inside the window.
    EXPECT_EQ(dropPlace({100, 600, 100, 40}, QSizeF(200, 700), window, 4), QPointF(0, -592));
}

} // namespace
} // namespace ostrel
