// Finds elements in the staff screens' QML by their opening, with comments and strings left out,
// for the scans that keep every screen on the kit's controls.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace ostrel::test {

enum class Strings { blank, keep };

// The source with comments and (unless kept) the insides of strings blanked out, lines kept, so
// that neither a brace nor a format named there counts.
inline QString codeOnly(const QString& source, Strings strings = Strings::blank)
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
            if (strings == Strings::keep)
                i = end;
            else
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
inline qsizetype bodyEnd(const QString& code, qsizetype open)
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
inline QString ownLines(const QString& body)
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
    // Everything between its braces, children included.
    QString body;
};

// "folder/qml/File.qml:line" of each match of `pattern` in the screens' QML (or the other
// sources `nameFilters` name) that `faulty` finds at fault.
inline QStringList scanMatches(const QString& uiFolder, const QRegularExpression& pattern, Strings strings,
                               const std::function<bool(const QString& file, const QString& code,
                                                        const QRegularExpressionMatch&)>& faulty,
                               const QStringList& nameFilters = {QStringLiteral("*.qml")})
{
    QStringList found;
    QDirIterator files(uiFolder, nameFilters, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString name = QDir(uiFolder).relativeFilePath(path);
        if (name.endsWith(u".qml") && !name.contains(QStringLiteral("/qml/")))
            continue;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString code = codeOnly(QString::fromUtf8(file.readAll()), strings);
        for (auto match = pattern.globalMatch(code); match.hasNext();) {
            const auto hit = match.next();
            if (faulty(name, code, hit))
                found << QStringLiteral("%1:%2").arg(name).arg(code.left(hit.capturedStart(1)).count(u'\n') + 1);
        }
    }
    std::ranges::sort(found);
    return found;
}

// "folder/qml/File.qml:line" of each element of the screens' QML that `faulty` finds at fault.
inline QStringList scan(const QString& uiFolder, const QRegularExpression& opening,
                 const std::function<bool(const QString& file, const Element&)>& faulty)
{
    static const QRegularExpression typeEnd(QStringLiteral(R"([\s{:])"));
    return scanMatches(uiFolder, opening, Strings::blank,
                       [&](const QString& file, const QString& code, const QRegularExpressionMatch& hit) {
                           const QString head = hit.captured(1);
                           const qsizetype open = head.endsWith(u'{') ? hit.capturedEnd(1) - 1 : -1;
                           const QString body = open < 0 ? QString() : code.mid(open + 1, bodyEnd(code, open) - open - 1);
                           return faulty(file, Element{head.left(head.indexOf(typeEnd)), ownLines(body), body});
                       });
}

// A screen source for a scan's fixture, at `name` inside `dir`.
inline void writeSource(const QTemporaryDir& dir, const QString& name, const QByteArray& source)
{
    QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path());
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(source);
}

} // namespace ostrel::test
