// Every text of the staff screens is drawn as plain text: markup in a name, a file name or a
// guest's note must never be read as formatting or a picture to fetch. Text elements set the
// plain format themselves; controls whose style builds the text item are the kit's plain ones.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Files that compose rich text on purpose, each from escaped parts; there the format may be
// StyledText, never AutoText or RichText.
const QStringList kComposedRichText{QStringLiteral("menu/qml/ItemTile.qml")};

// The kit's plain variants that restyle a drop-down or a tooltip of the controls' own: the
// only places those may be used as they come.
const QStringList kPlainVariants{QStringLiteral("kit/qml/PlainComboBox.qml"), QStringLiteral("kit/qml/PlainToolTip.qml")};

// The source with comments and the insides of strings blanked out, lines kept, so that
// neither a brace nor a format named there counts.
QString codeOnly(const QString& source)
{
    QString code = source;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        const auto blankUntil = [&](qsizetype end) {
            for (; i < end && i < code.size(); ++i) {
                if (code[i] != u'\n')
                    code[i] = u' ';
            }
        };
        if (c == u'"' || c == u'\'' || c == u'`') {
            qsizetype end = i + 1;
            while (end < code.size() && code[end] != c)
                end += code[end] == u'\\' ? 2 : 1;
            ++i;
            blankUntil(end);
        } else if (code.mid(i, 2) == u"//") {
            const qsizetype end = code.indexOf(u'\n', i);
            blankUntil(end < 0 ? code.size() : end);
        } else if (code.mid(i, 2) == u"/*") {
            const qsizetype end = code.indexOf(u"*/", i + 2);
            blankUntil(end < 0 ? code.size() : end + 2);
            --i;
        }
    }
    return code;
}

// Where the element's body opened at `open` closes.
qsizetype bodyEnd(const QString& code, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code[i] == u'{')
            ++depth;
        else if (code[i] == u'}' && --depth == 0)
            return i;
    }
    return code.size();
}

// The element's own lines, without its children's.
QString ownLines(const QString& body)
{
    QString own;
    int depth = 0;
    for (const QChar c : body) {
        if (c == u'{')
            ++depth;
        else if (c == u'}')
            --depth;
        else if (depth == 0)
            own += c;
    }
    return own;
}

struct Element {
    QString type;
    QString own;
};

// "folder/qml/File.qml:line" of each element of the screens' QML that `faulty` finds at fault.
QStringList scan(const QString& uiFolder, const QRegularExpression& opening,
                 const std::function<bool(const QString& file, const Element&)>& faulty)
{
    static const QRegularExpression typeEnd(QStringLiteral(R"([\s{:])"));
    QStringList found;
    QDirIterator files(uiFolder, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString name = QDir(uiFolder).relativeFilePath(path);
        if (!name.contains(QStringLiteral("/qml/")))
            continue;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString code = codeOnly(QString::fromUtf8(file.readAll()));
        for (auto match = opening.globalMatch(code); match.hasNext();) {
            const auto hit = match.next();
            const QString head = hit.captured(1);
            const qsizetype open = head.endsWith(u'{') ? hit.capturedEnd(1) - 1 : -1;
            const Element element{head.left(head.indexOf(typeEnd)),
                                  open < 0 ? QString() : ownLines(code.mid(open + 1, bodyEnd(code, open) - open - 1))};
            if (faulty(name, element))
                found << QStringLiteral("%1:%2").arg(name).arg(code.left(hit.capturedStart(1)).count(u'\n') + 1);
        }
    }
    std::ranges::sort(found);
    return found;
}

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
