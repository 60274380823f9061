/*
 * Checks how table rows become CSV that a spreadsheet opens as meant, from a single cell, through
 * the whole text, to the file on disk. Cells are first guarded against being read as formulas and
 * then quoted; the text adds a byte order mark and CRLF line ends. Writing falls back to numbered
 * names when the wanted one can't be written, and the tests provoke that with folders that occupy
 * the names.
 */
#include "host/ui/kit/csv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

namespace ostrel {
namespace {

TEST(Csv, CellsAreGuardedAndQuoted)
{
    // A comma is quoted under either separator, a semicolon only when it is the separator. Signed
    // numbers such as -12.50 stay as they are, while a lone "-" gets the apostrophe. In "=1,2" the
    // apostrophe ends up inside the quotes, so the guard has to come before the quoting.
    const struct {
        const char* cell;
        QChar separator;
        const char* written;
    } cases[] = {
        {"1,5", u';', "\"1,5\""},
        {"a;b", u';', "\"a;b\""},
        {"a;b", u',', "a;b"},
        {"=SUM(A1)", u',', "'=SUM(A1)"},
        {"-12.50", u',', "-12.50"},
        {"+7", u',', "+7"},
        {"-", u',', "'-"},
        {"@cmd", u',', "'@cmd"},
        {"\tx", u',', "'\tx"},
        {"line\nbreak", u',', "\"line\nbreak\""},
        {"He said, \"hi\"", u',', "\"He said, \"\"hi\"\"\""},
        {"=1,2", u';', "\"'=1,2\""},
        {"plain", u',', "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csvCell(QString::fromUtf8(c.cell), c.separator), QString::fromUtf8(c.written)) << c.cell;
}

TEST(Csv, TextHasTheByteOrderMarkAndWindowsLineEnds)
{
    // A table without rows still gives the mark and one line end.
    EXPECT_EQ(csvText({}, u',').toUtf8(), QByteArray("\xEF\xBB\xBF\r\n"));
    const QByteArray bytes = csvText({{"Dish", "Total"}, {"Хуушуур", "-1"}}, u';').toUtf8();
    // The literal is split after \xBF because a hex escape takes in every hex digit that follows,
    // and the D of "Dish" is one.
    EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBF" "Dish;Total\r\n") + QStringLiteral("Хуушуур;-1\r\n").toUtf8());
}

TEST(Csv, LockedNamesStepToTheNextFreeNumberUpToNine)
{
    QTemporaryDir folder;
    // A folder standing where a file should go fails the write, as a locked file does.
    QDir(folder.path()).mkdir(QStringLiteral("day.csv"));
    QDir(folder.path()).mkdir(QStringLiteral("day (2).csv"));
    // With day.csv and day (2).csv both blocked, the third name is the first that can be written.
    const QString path = writeBesideLockedFile(folder.path(), QStringLiteral("day.csv"), "x");
    EXPECT_EQ(path, QDir(folder.path()).filePath(QStringLiteral("day (3).csv")));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("x"));

    // A name already there and free is replaced.
    EXPECT_EQ(writeBesideLockedFile(folder.path(), QStringLiteral("day (3).csv"), "y"), path);

    // Together with the two folders below, this blocks the plain name and the numbers 2 to 9, so
    // no name is left and the write must throw.
    for (int n = 3; n <= 9; ++n)
        QDir(folder.path()).mkdir(QStringLiteral("all (%1)").arg(n));
    QDir(folder.path()).mkdir(QStringLiteral("all"));
    QDir(folder.path()).mkdir(QStringLiteral("all (2)"));
    EXPECT_THROW((void)writeBesideLockedFile(folder.path(), QStringLiteral("all"), "z"), std::filesystem::filesystem_error);
    // No attempt, failed or not, leaves its temporary file.
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("*.part")}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

} // namespace
} // namespace ostrel
