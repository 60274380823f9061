// The CSV form of exported rows and the file write that steps past locked names.
#include "host/ui/kit/csv.h"

#include "platform/durable_files.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <filesystem>

namespace ostrel {

namespace {

// Turns rows into CSV text and writes bytes to a file name that can be taken. csvText builds each
// line from csvCell, which first defuses formula-like text and then quotes. Both need the same
// separator, which listSeparator picks from the locale. The writer is independent of the format
// and moves on to numbered names when a write fails.
constexpr int kLastNumberedName = 9;

bool startsLikeFormula(const QString& cell)
{
    if (cell.isEmpty())
        return false;
    const QChar first = cell.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r';
}

// Keeps signed amounts numeric: "-5.50" matches and gets no apostrophe, while "-5,50" or "+1 2"
// does not match and gets one.
bool readsAsNumber(const QString& cell)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?\d+(\.\d+)?$)"));
    return number.match(cell).hasMatch();
}

QString numberedName(const QString& fileName, int number)
{
    // Only the last suffix is split off: "report.csv" with 2 has base length 10 - 3 - 1 = 6 and
    // gives "report (2).csv".
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return base + QStringLiteral(" (%1)").arg(number) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

} // namespace

QString csvCell(const QString& cell, QChar separator)
{
    QString out = cell;
    // The apostrophe goes in before quoting, so it ends up inside the quotes.
    if (startsLikeFormula(cell) && !readsAsNumber(cell))
        out.prepend(QLatin1Char('\''));
    const bool quote = out.contains(u'"') || out.contains(u',') || out.contains(u'\r') || out.contains(u'\n')
                       || out.contains(separator);
    if (!quote)
        return out;
    out.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString csvText(const CsvRows& rows, QChar separator)
{
    QString text(QChar(0xFEFF));
    QStringList lines;
    for (const auto& row : rows) {
        QStringList cells;
        for (const auto& cell : row)
            cells << csvCell(cell, separator);
        lines << cells.join(separator);
    }
    text += lines.join(QStringLiteral("\r\n"));
    text += QStringLiteral("\r\n");
    return text;
}

QChar listSeparator()
{
    // Read once per run; a later change of the default locale has no effect.
    static const QChar separator = QLocale().decimalPoint() == QStringLiteral(",") ? QChar(u';') : QChar(u',');
    return separator;
}

QString writeBesideLockedFile(const QString& folder, const QString& fileName, const QByteArray& bytes)
{
    // No end condition is needed: a pass returns, or the ninth failure is rethrown. Errors other
    // than filesystem_error leave at once.
    for (int number = 1;; ++number) {
        const QString path = QDir(folder).filePath(number == 1 ? fileName : numberedName(fileName, number));
        try {
            writeReplacing(path, bytes);
            return path;
        } catch (const std::filesystem::filesystem_error&) {
            if (number == kLastNumberedName)
                throw;
        }
    }
}

} // namespace ostrel
