// The sidebar's badges: the count shows in text, readable on its badge, full and collapsed, light
// and dark.
#include "dialog_window.h"
#include "host/ui/kit/theme_object.h"

#include <QFont>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <functional>

namespace ostrel {
namespace {

// Checks the count on a sidebar tile by showing a new tile for each theme and width, finding the
// count's text item inside it, climbing to the badge behind it and comparing the two colours. The
// theme is one shared object, so it is set before each tile is made and set back to light at the
// end.
const auto contrast = contrastRatio;

// Searches depth first, starting with the item itself, and gives the first visible match or
// nullptr. Asking for a font as well passes over items that only carry a text property.
QQuickItem* shownWithText(QQuickItem* in, const QString& text)
{
    if (in->isVisible() && in->property("text").toString() == text && in->property("font").isValid())
        return in;
    for (QQuickItem* child : in->childItems())
        if (QQuickItem* found = shownWithText(child, text))
            return found;
    return nullptr;
}

TEST(NavTileBadge, TheCountShowsInTextAndReadsAtLeastFourAndAHalfToOneOnItsBadge)
{
    for (const bool dark : {false, true})
        for (const bool compact : {false, true}) {
            const std::string where = std::string(dark ? "dark" : "light") + (compact ? " collapsed" : " full");
            Theme::instance().setDark(dark);
            test::DialogWindow ui;
            QQuickItem* tile = ui.show("import Ostrel.Host",
                                       compact ? "NavTile { width: 72; iconName: \"receipt_long\"; label: \"Orders\"; badge: 12; compact: true }"
                                               : "NavTile { width: 220; iconName: \"receipt_long\"; label: \"Orders\"; badge: 12 }");
            ASSERT_TRUE(tile) << where;
            QQuickItem* count = shownWithText(tile, QStringLiteral("12"));
            ASSERT_TRUE(count) << where;
            EXPECT_NE(count->property("font").value<QFont>().family().toStdString(), "Material Icons") << where;
            // The text property alone would match even if nothing were drawn, so the drawn width
            // is checked too.
            EXPECT_GT(count->property("contentWidth").toReal(), 8) << where;
            QQuickItem* badge = count->parentItem();
            // The text's direct parent may be a plain layout item, so this climbs to the nearest
            // ancestor with a radius.
            while (badge && !badge->property("radius").isValid())
                badge = badge->parentItem();
            ASSERT_TRUE(badge) << where;
            const auto text = count->property("color").value<QColor>();
            const auto ground = badge->property("color").value<QColor>();
            EXPECT_GE(contrast(text, ground), 4.5) << where << ": " << text.name().toStdString() << " on "
                                                   << ground.name().toStdString();
        }
    Theme::instance().setDark(false);
}

} // namespace
} // namespace ostrel
