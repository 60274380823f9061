// Files saved for the user: into Downloads, else Documents, with a missing Downloads folder made
// in a home that exists; without a home the export tells staff and writes nothing.
#include "host/texts/host_texts.h"
#include "host/ui/kit/files.h"
#include "host/ui/kit/snack_bars.h"
#include "run_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ostrel {
namespace {

class Files : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so they hold the values from before
    // the language is changed.
    Files()
    {
        // The expected messages are English, so the language is fixed here.
        setCurrentStaffLanguage(QStringLiteral("en"));
        // The snack bars are one instance for the whole process; a message left by an earlier test
        // would be read as this one's.
        while (SnackBars::instance().shown())
            SnackBars::instance().dismiss();
    }
    ~Files() override
    {
        // The environment belongs to the process too, so later tests would otherwise look for
        // their files in a deleted home.
        qputenv("HOME", homeBefore);
        qputenv("XDG_CONFIG_HOME", configBefore);
        setCurrentStaffLanguage(languageBefore);
    }

    // A home of its own, without the desktop's list of user folders.
    void useHome(const QString& path)
    {
        qputenv("HOME", path.toUtf8());
        // The list of user folders is looked up under this path. A real one could send Downloads
        // somewhere outside the temporary home.
        qputenv("XDG_CONFIG_HOME", QDir(path).filePath(QStringLiteral(".config")).toUtf8());
    }

    QByteArray homeBefore = qgetenv("HOME");
    QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    QString languageBefore = currentStaffLanguage();
    // Stands in for the screen the export is called from.
    QObject screen;
};

TEST_F(Files, ACsvExportGoesToDownloadsElseDocumentsElseAMadeDownloadsFolder)
{
    const struct {
        const char* what;
        QStringList existing;
        const char* folder;
    } cases[] = {
        {"both there", {"Downloads", "Documents"}, "Downloads"},
        {"no Downloads", {"Documents"}, "Documents"},
        {"neither", {}, "Downloads"},
    };
    for (const auto& c : cases) {
        // Each case gets a new home, or the Downloads folder of the first would still be there for
        // the next.
        QTemporaryDir home;
        useHome(home.path());
        for (const QString& folder : c.existing)
            QDir(home.path()).mkdir(folder);
        test::runTask(exportCsv(&screen, QStringLiteral("day.csv"), {{QStringLiteral("Sales"), QStringLiteral("10")}}));
        const QString path = QDir(home.path()).filePath(QString::fromLatin1(c.folder) + QStringLiteral("/day.csv"));
        EXPECT_TRUE(QFile::exists(path)) << c.what;
        // The message names the full path, so it also shows which folder was chosen.
        EXPECT_EQ(SnackBars::instance().text(), QStringLiteral("Saved to ") + path) << c.what;
        EXPECT_FALSE(SnackBars::instance().error()) << c.what;
        // Dismissed so that the next case reads its own message.
        SnackBars::instance().dismiss();
    }
}

TEST_F(Files, WithoutAHomeTheExportTellsStaff)
{
    QTemporaryDir parent;
    // The parent exists but the home in it does not, as with an account whose home is missing.
    useHome(QDir(parent.path()).filePath(QStringLiteral("gone")));
    test::runTask(exportCsv(&screen, QStringLiteral("day.csv"), {{QStringLiteral("Sales")}}));
    EXPECT_TRUE(SnackBars::instance().error());
    // An empty parent shows that neither the home nor a Downloads folder in it was made.
    EXPECT_EQ(QDir(parent.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

} // namespace
} // namespace ostrel
