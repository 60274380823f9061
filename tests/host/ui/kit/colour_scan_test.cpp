// Every colour of the staff screens comes from the kit's theme, so that each follows the palette and
// dark mode and the contrast test measures it: no screen names a colour of its own.
#include "host/ui/kit/qml_scan.h"

#include <QColor>

namespace ostrel {
namespace {

// Quoted hex and colour names ("transparent" is no colour), and colours built from numbers.
QStringList coloursOfTheirOwn(const QString& uiFolder)
{
    // Group 3 holds the quoted word and stays empty when one of the Qt functions matched; \2 asks
    // for the same quote mark at both ends. A quoted word must be a hex colour or letters alone,
    // so "Table #12" never matches. Qt.alpha is left out of the list because it takes an existing
    // colour, as in Qt.alpha(Theme.error, 0.5).
    static const QRegularExpression literal(QStringLiteral(R"re(((["'])(#[0-9A-Fa-f]{3,8}|[A-Za-z]+)\2)re"
                                                          R"re(|\bQt\.(?:rgba|hsla|hsva|color)\s*\())re"));
    // Strings are kept in the scanned text because a QML colour is itself a string; blanking them
    // would hide "#D32F2F".
    return test::scanMatches(uiFolder, literal, test::Strings::keep,
                             [](const QString&, const QString&, const QRegularExpressionMatch& hit) {
                                 const QString quoted = hit.captured(3);
                                 // A call such as Qt.rgba( counts as a colour whatever its
                                 // arguments are.
                                 if (quoted.isEmpty())
                                     return true;
                                 // QColor accepts "transparent" as a valid name, so it has to be
                                 // let through before the check. The check drops ordinary words
                                 // such as "badge" that fit the pattern.
                                 return quoted != u"transparent" && QColor::isValidColorName(quoted);
                             });
}

// The same in the screens' C++ models, outside the kit (whose theme holds the colours).
QStringList modelColoursOfTheirOwn(const QString& uiFolder)
{
    // QColor( counts when a digit, a quote or a u follows, which covers numbers and string
    // literals. Eight hex digits catch a QRgb constant such as 0xFFD32F2F. Qt::transparent is not
    // in the list and so passes, as in QML.
    static const QRegularExpression literal(QStringLiteral(R"re((QColor::from(?:Rgba?|Hsla?|Hsva?)\s*\()re"
                                                          R"re(|QColor\s*\(\s*[0-9"u]|\bqRgba?\s*\()re"
                                                          R"re(|\bQt::(?:white|black|red|green|blue|cyan|magenta|yellow|gray|dark\w+|light\w+)\b)re"
                                                          R"re(|0x[0-9A-Fa-f]{8}\b))re"));
    return test::scanMatches(
        uiFolder, literal, test::Strings::keep,
        [](const QString& file, const QString&, const QRegularExpressionMatch&) { return !file.startsWith(u"kit/"); },
        {QStringLiteral("*.cpp"), QStringLiteral("*.h")});
}

TEST(ColourScan, TheStaffScreensTakeEveryColourFromTheTheme)
{
    const QString ui = QStringLiteral(OSTREL_SOURCE_DIR "/host/ui");
    // A wrong source path would give the scans nothing to read, and both expectations below would
    // pass without having checked a screen.
    ASSERT_TRUE(QDir(ui + QStringLiteral("/kit/qml")).exists()) << ui.toStdString();
    // The hits are joined one to a line, so a failure prints each file and line to mend.
    EXPECT_EQ(coloursOfTheirOwn(ui).join(u'\n').toStdString(), "");
    EXPECT_EQ(modelColoursOfTheirOwn(ui).join(u'\n').toStdString(), "");
}

TEST(ColourScan, FindsAColourNamedOnAScreen)
{
    QTemporaryDir dir;
    test::writeSource(dir, QStringLiteral("tables/qml/Badge.qml"),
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
    test::writeSource(dir, QStringLiteral("tables/tables_rules.cpp"),
                      "// QColor(255, 0, 0)\n"
                      "constexpr QRgb kNeedsYou = 0xFFD32F2F;\n"
                      "QColor free() { return Qt::transparent; }\n"
                      "QColor late() { return QColor::fromRgb(200, 0, 0); }\n"
                      "QColor ink() { return Qt::darkGray; }\n");
    // qRgb( matches the pattern, so this file stays out of the result only through its kit/ path.
    test::writeSource(dir, QStringLiteral("kit/link_qr.cpp"), "image.setColor(0, qRgb(255, 255, 255));\n");
    EXPECT_EQ(modelColoursOfTheirOwn(dir.path()),
              QStringList({"tables/tables_rules.cpp:2", "tables/tables_rules.cpp:4", "tables/tables_rules.cpp:5"}));
}

} // namespace
} // namespace ostrel
