// Every control of the kit that the keys can reach shows the theme's focus ring and draws its own
// background, never the style's ripple, which strays to the window's corner after a press.
#include "host/ui/kit/qml_scan.h"

#include <QTemporaryDir>

namespace ostrel {
namespace {

// The kit's controls without a ring, or left with the style's background (or, for check boxes and
// radio buttons, the style's mark) and its ripple.
QStringList controlsWithoutRing(const QString& uiFolder)
{
    static const QRegularExpression opening(
        QStringLiteral(R"((?:^|(?<=[\s:]))((?:AbstractButton|Button|ToolButton|RoundButton|TabButton|DelayButton|ItemDelegate)"
                       R"(|CheckDelegate|RadioDelegate|SwitchDelegate|MenuItem|ComboBox|CheckBox|RadioButton|Switch)\s*\{))"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression noFocus(QStringLiteral(R"(\bfocusPolicy\s*:\s*Qt\.NoFocus\b)"));
    return test::scan(uiFolder, opening, [](const QString& file, const test::Element& control) {
        if (!file.startsWith(u"kit/qml/") || control.own.contains(noFocus))
            return false;
        const bool marked = control.type == u"CheckBox" || control.type == u"RadioButton" || control.type == u"Switch";
        const QString drawn = marked ? QStringLiteral("indicator:") : QStringLiteral("background:");
        return !control.body.contains(u"FocusRing") || !control.own.contains(drawn);
    });
}

TEST(FocusRingScan, EveryControlOfTheKitShowsTheRingAndNoRipple)
{
    const QString ui = QStringLiteral(OSTREL_SOURCE_DIR "/host/ui");
    ASSERT_TRUE(QDir(ui + QStringLiteral("/kit/qml")).exists()) << ui.toStdString();
    EXPECT_EQ(controlsWithoutRing(ui).join(u'\n').toStdString(), "");
}

TEST(FocusRingScan, FindsAKitControlWithoutRingOrWithTheStylesRipple)
{
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& qml) { test::writeSource(dir, name, qml); };
    write(QStringLiteral("kit/qml/Ringed.qml"), "ToolButton {\n"
                                                "    background: Rectangle { FocusRing { control: parent.parent } }\n"
                                                "}\n");
    write(QStringLiteral("kit/qml/Bare.qml"), "TabButton {\n"
                                              "    // FocusRing {}\n"
                                              "    background: Item {}\n"
                                              "}\n");
    write(QStringLiteral("kit/qml/Rippled.qml"), "ComboBox {\n"
                                                 "    FocusRing { control: parent }\n"
                                                 "}\n");
    write(QStringLiteral("kit/qml/Ticked.qml"), "Column {\n"
                                                "    CheckBox { indicator: Item { FocusRing {} } }\n"
                                                "    CheckBox { background: Item { FocusRing {} } }\n"
                                                "    AbstractButton { focusPolicy: Qt.NoFocus }\n"
                                                "}\n");
    write(QStringLiteral("tables/qml/Tile.qml"), "AbstractButton {\n}\n");
    EXPECT_EQ(controlsWithoutRing(dir.path()),
              QStringList({"kit/qml/Bare.qml:1", "kit/qml/Rippled.qml:1", "kit/qml/Ticked.qml:3"}));
}

} // namespace
} // namespace ostrel
