// A start that fails because other programs hold the ports names them and says what to do, in
// every staff language; other failures keep their own text.
#include "host/db/sql/sql_error.h"
#include "host/server/ports_in_use.h"
#include "host/texts/host_texts.h"
#include "host/texts/staff_languages.h"
#include "host/ui/root/start_error.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace ostrel {
namespace {

TEST(StartError, PortsInUseAreNamedInEveryStaffLanguage)
{
    // The staff language is shared by the whole process, so it is put back at the end for the
    // tests that follow.
    const QString saved = currentStaffLanguage();
    const auto taken = std::make_exception_ptr(PortsInUse({80, 8080}));
    setCurrentStaffLanguage(QStringLiteral("en"));
    const QString english = startErrorText(taken, QDir::tempPath());
    EXPECT_EQ(english, "Another program is using the ports Ostrel needs (80, 8080). It is probably another copy of "
                       "Ostrel or another web server: close it, then try again.");
    for (const QString& language : StaffLanguages::all()) {
        setCurrentStaffLanguage(language);
        const QString text = startErrorText(taken, QDir::tempPath());
        // The port list reads the same in each language, but the sentence around it must differ
        // from the English one. A language that fell back to English would fail here.
        EXPECT_TRUE(text.contains(u"80, 8080")) << language.toStdString();
        if (language != u"en") {
            EXPECT_NE(text, english) << language.toStdString();
        }
    }
    setCurrentStaffLanguage(saved);
    // An exception with no special handling is shown by its own what() text.
    EXPECT_EQ(startErrorText(std::make_exception_ptr(std::runtime_error("Disk full")), QDir::tempPath()), "Disk full");
}

TEST(StartError, AFullDiskOrAFolderThatCannotBeMadeIsNamedWithWhatToDo)
{
    const QString saved = currentStaffLanguage();
    setCurrentStaffLanguage(QStringLiteral("en"));
    QTemporaryDir dir;
    const QString data = dir.filePath("data");
    QDir().mkpath(data);
    const auto error = [](int code, const char* text) { return std::make_exception_ptr(SqlError(code, text)); };

    // SQLite's text here is just "disk I/O error", so the full disk has to be recognised from the
    // extended result code. The amount of free space differs between machines, so only the words
    // before and after it are compared.
    const QString full = startErrorText(error(SQLITE_IOERR_SHMSIZE, "disk I/O error"), data);
    EXPECT_TRUE(full.startsWith("The disk is full, so Ostrel could not start. The data folder " + data + " has "))
        << full.toStdString();
    EXPECT_TRUE(full.endsWith(" free. Free some space, then try again."));

    // A plain file stands where a parent folder is needed, so "file/data" can't be created
    // whatever rights the user has.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const QString underAFile = dir.filePath("file/data");
    EXPECT_EQ(startErrorText(error(SQLITE_CANTOPEN, "unable to open database file"), underAFile),
              "Ostrel's data folder " + underAFile
                  + " is missing and could not be made. Connect the disk it is on, or create the folder, then try again.");

    // The same code as above, but this folder exists and can be written, so SQLite's own text is
    // kept instead of advice about a missing disk.
    EXPECT_EQ(startErrorText(error(SQLITE_CANTOPEN, "unable to open database file"), data), "unable to open database file")
        << "a folder that takes writes is not to blame";
    setCurrentStaffLanguage(saved);
}

} // namespace
} // namespace ostrel
