// Every colour of the staff screens comes from the kit's theme, so that each follows the palette and
// dark mode and the contrast test measures it: no screen names a colour of its own.
#include "host/ui/kit/qml_scan.h"

#include <QColor>

namespace ostrel {
namespace {

// Quoted hex and colour names ("transparent" is no colour), and colours built from numbers.
QStringList coloursOfTheirOwn(const QString& uiFolder)
{
    static const QRegularExpression literal(QStringLiteral(R"re(((["'])(#[0-9A-Fa-f]{3,8}|[A-Za-z]+)\2|\bQt\.(?:rgba|hsla|hsva|color)\s*\())re"));
    return test::scanMatches(uiFolder, literal, test::Strings::keep,
                             [](const QString&, const QString&, const QRegularExpressionMatch& hit) {
                                 const QString quoted = hit.captured(3);
                                 if (quoted.isEmpty())
                                     return true;
                                 return quoted != u"transparent" && QColor::isValidColorName(quoted);
                             });
}

TEST(ColourScan, TheStaffScreensTakeEveryColourFromTheTheme)
{
    const QString ui = QStringLiteral(OSTREL_SOURCE_DIR "/host/ui");
    ASSERT_TRUE(QDir(ui + QStringLiteral("/kit/qml")).exists()) << ui.toStdString();
    EXPECT_EQ(coloursOfTheirOwn(ui).join(u'\n').toStdString(), "");
}

TEST(ColourScan, FindsAColourNamedOnAScreen)
{
    QTemporaryDir dir;
    test::writeQml(dir, QStringLiteral("tables/qml/Badge.qml"),
                   "Rectangle {\n"
                   "    color: \"#D32F2F\"\n"
                   "    border.color: dark ? 'white' : Theme.edge\n"
                   "    Label { color: Qt.rgba(0, 0, 0, 0.5); text: \"Table\" }\n"
                   "    // color: \"#FFF\"\n"
                   "    Rectangle { color: \"transparent\"; objectName: \"badge\" }\n"
                   "    Label { color: Qt.alpha(Theme.error, 0.5); text: Texts.hs(\"Table #12\") }\n"
                   "}\n");
    EXPECT_EQ(coloursOfTheirOwn(dir.path()),
              QStringList({"tables/qml/Badge.qml:2", "tables/qml/Badge.qml:3", "tables/qml/Badge.qml:4"}));
}

} // namespace
} // namespace ostrel
