// Every text of the staff screens is drawn as plain text: markup in a name, a file name or a
// guest's note must never be read as formatting or a picture to fetch. Text elements set the
// plain format themselves; controls whose style builds the text item are the kit's plain ones.
#include "host/ui/kit/qml_scan.h"

#include <QTemporaryDir>

namespace ostrel {
namespace {

using test::Element;
using test::scan;

// Files that compose rich text on purpose, each from escaped parts; there the format may be
// StyledText, never AutoText or RichText.
const QStringList kComposedRichText{QStringLiteral("menu/qml/ItemTile.qml")};

// The kit's plain variants that restyle a drop-down or a tooltip of the controls' own: the
// only places those may be used as they come.
const QStringList kPlainVariants{QStringLiteral("kit/qml/PlainComboBox.qml"), QStringLiteral("kit/qml/PlainToolTip.qml")};

// Text elements that do not set a plain format.
QStringList elementsWithoutPlainFormat(const QString& uiFolder)
{
    static const QRegularExpression opening(QStringLiteral(R"((?:^|(?<=[\s:]))((?:Text|Label|TextArea|TextEdit)\s*\{))"),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression plain(QStringLiteral(R"(\btextFormat\s*:\s*(Text|TextEdit)\.PlainText\b)"));
    static const QRegularExpression styled(QStringLiteral(R"(\btextFormat\s*:\s*Text\.StyledText\b)"));
    return scan(uiFolder, opening, [](const QString& file, const Element& e) {
        return !e.own.contains(plain) && !(kComposedRichText.contains(file) && e.own.contains(styled));
    });
}

// The controls' own controls whose style builds a text item that guesses the format: given a
// text, a drop-down or a tooltip anywhere, or the attached tooltip text.
QStringList controlsGuessingTheFormat(const QString& uiFolder)
{
    static const QRegularExpression opening(
        QStringLiteral(R"((?:^|(?<=[\s:]))((?:Button|ToolButton|RoundButton|DelayButton|ItemDelegate|MenuItem|MenuBarItem|)"
                       R"(CheckBox|CheckDelegate|RadioButton|RadioDelegate|Switch|SwitchDelegate|TabButton|SwipeDelegate|)"
                       R"(ComboBox|ToolTip)\s*\{|ToolTip\s*\.\s*text\s*:))"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression setsText(QStringLiteral(R"((?:^|[\s;])text\s*:)"), QRegularExpression::MultilineOption);
    return scan(uiFolder, opening, [](const QString& file, const Element& e) {
        if (kPlainVariants.contains(file))
            return false;
        return e.type == u"ComboBox" || e.type.startsWith(u"ToolTip") || e.own.contains(setsText);
    });
}

TEST(PlainTextScan, EveryTextOfTheStaffScreensIsDrawnAsPlainText)
{
    const QString ui = QStringLiteral(OSTREL_SOURCE_DIR "/host/ui");
    ASSERT_TRUE(QDir(ui + QStringLiteral("/kit/qml")).exists()) << ui.toStdString();
    EXPECT_EQ(elementsWithoutPlainFormat(ui).join(u'\n').toStdString(), "");
    EXPECT_EQ(controlsGuessingTheFormat(ui).join(u'\n').toStdString(), "");
}

class PlainTextScanFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;

    void write(const char* name, const char* qml)
    {
        QDir(dir.path()).mkpath(QFileInfo(dir.filePath(QLatin1String(name))).path());
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(qml);
    }
};

TEST_F(PlainTextScanFixture, FindsATextElementLeftToGuessItsFormat)
{
    write("orders/qml/Card.qml", "Item {\n"
                                 "    Label { textFormat: Text.PlainText; text: note }\n"
                                 "    contentItem: Label {\n"
                                 "        text: name\n"
                                 "        Text { textFormat: Text.PlainText }\n"
                                 "    }\n"
                                 "    TextArea { text: \"{\" }\n"
                                 "    MutedText { text: note }\n"
                                 "    Text { textFormat: Text.StyledText; text: note }\n"
                                 "    Label { text: \"textFormat: Text.PlainText\" }\n"
                                 "    Label { text: note // textFormat: Text.PlainText\n"
                                 "    }\n"
                                 "    Label { /* textFormat: Text.PlainText */ text: note }\n"
                                 "}\n");
    EXPECT_EQ(elementsWithoutPlainFormat(dir.path()),
              QStringList({"orders/qml/Card.qml:10", "orders/qml/Card.qml:11", "orders/qml/Card.qml:13",
                           "orders/qml/Card.qml:3", "orders/qml/Card.qml:7", "orders/qml/Card.qml:9"}));
}

TEST_F(PlainTextScanFixture, FindsAControlWhoseStyleWouldGuessTheFormatOutsideTheKitsVariants)
{
    write("floor/qml/Bar.qml", "Row {\n"
                               "    ComboBox { model: floors; textRole: \"name\" }\n"
                               "    ItemDelegate { text: modelData.name }\n"
                               "    ItemDelegate { contentItem: Label { textFormat: Text.PlainText; text: name } }\n"
                               "    PlainItemDelegate { text: modelData.name }\n"
                               "    Button { id: b; text: Texts.hs(\"Add\"); onClicked: done() }\n"
                               "    component Step: MenuItem { text: name }\n"
                               "    ToolButton {\n"
                               "        ToolTip.visible: hovered\n"
                               "        ToolTip.text: name\n"
                               "    }\n"
                               "    PlainToolTip { text: name }\n"
                               "    Switch { onToggled: done() } // text: \"\"\n"
                               "}\n");
    write("kit/qml/PlainComboBox.qml", "ComboBox { popup: Popup {} }\n");
    write("kit/qml/Other.qml", "ToolTip { contentItem: Text { textFormat: Text.PlainText } }\n");
    EXPECT_EQ(controlsGuessingTheFormat(dir.path()),
              QStringList({"floor/qml/Bar.qml:10", "floor/qml/Bar.qml:2", "floor/qml/Bar.qml:3", "floor/qml/Bar.qml:6",
                           "floor/qml/Bar.qml:7", "kit/qml/Other.qml:1"}));
}

} // namespace
} // namespace ostrel
