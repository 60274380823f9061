// Every text element of the staff screens draws its text as plain text: a guest's markup in a
// model value must never be read as formatting or a picture to fetch.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Files that compose rich text on purpose, each from escaped parts; there the format may be
// StyledText, never AutoText or RichText.
const QStringList kComposedRichText{QStringLiteral("menu/qml/ItemTile.qml")};

// Where the element's body opened at `open` closes, skipping strings and line comments.
qsizetype bodyEnd(const QString& source, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c == u'"' || c == u'\'') {
            for (++i; i < source.size() && source[i] != c; ++i) {
                if (source[i] == u'\\')
                    ++i;
            }
        } else if (c == u'/' && i + 1 < source.size() && source[i + 1] == u'/') {
            i = source.indexOf(u'\n', i);
            if (i < 0)
                return source.size();
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}' && --depth == 0) {
            return i;
        }
    }
    return source.size();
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

// "folder/qml/File.qml:line" of each text element that does not set a plain format.
QStringList elementsWithoutPlainFormat(const QString& uiFolder)
{
    static const QRegularExpression opening(QStringLiteral(R"((?:^|(?<=[\s:]))(Text|Label|TextArea|TextEdit)\s*\{)"),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression plain(QStringLiteral(R"(\btextFormat\s*:\s*(Text|TextEdit)\.PlainText\b)"));
    static const QRegularExpression styled(QStringLiteral(R"(\btextFormat\s*:\s*Text\.StyledText\b)"));
    QStringList missing;
    QDirIterator files(uiFolder, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString name = QDir(uiFolder).relativeFilePath(path);
        if (!name.contains(QStringLiteral("/qml/")))
            continue;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        for (auto match = opening.globalMatch(source); match.hasNext();) {
            const auto found = match.next();
            const qsizetype open = found.capturedEnd() - 1;
            const QString own = ownLines(source.mid(open + 1, bodyEnd(source, open) - open - 1));
            if (own.contains(plain) || (kComposedRichText.contains(name) && own.contains(styled)))
                continue;
            missing << QStringLiteral("%1:%2").arg(name).arg(source.left(open).count(u'\n') + 1);
        }
    }
    return missing;
}

TEST(PlainTextScan, EveryTextElementOfTheStaffScreensSetsAPlainFormat)
{
    const QString ui = QStringLiteral(OSTREL_SOURCE_DIR "/host/ui");
    ASSERT_TRUE(QDir(ui + QStringLiteral("/kit/qml")).exists()) << ui.toStdString();
    EXPECT_EQ(elementsWithoutPlainFormat(ui).join(u'\n').toStdString(), "");
}

TEST(PlainTextScan, FindsALabelOrTextAreaLeftToGuessItsFormat)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("orders/qml"));
    QFile file(dir.filePath(QStringLiteral("orders/qml/Card.qml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Item {\n"
               "    Label { textFormat: Text.PlainText; text: note }\n"
               "    contentItem: Label {\n"
               "        text: name\n"
               "        Text { textFormat: Text.PlainText }\n"
               "    }\n"
               "    TextArea { text: \"{\" }\n"
               "    MutedText { text: note }\n"
               "    Text { textFormat: Text.StyledText; text: note }\n"
               "}\n");
    file.close();
    EXPECT_EQ(elementsWithoutPlainFormat(dir.path()),
              QStringList({"orders/qml/Card.qml:3", "orders/qml/Card.qml:7", "orders/qml/Card.qml:9"}));
}

} // namespace
} // namespace ostrel
