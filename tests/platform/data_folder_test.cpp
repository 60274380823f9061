/*
 * Checks that the data and downloads folders follow the environment as it stands at the call, so
 * each test sets its variables before it asks for a path.
 */
#include "platform/data_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace ostrel {
namespace {

TEST(DataFolder, FollowsXdgDataHome)
{
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/ostrel-data-test");
    EXPECT_EQ(dataDirectory(), QStringLiteral("/tmp/ostrel-data-test/Ostrel/Ostrel"));
    qputenv("XDG_DATA_HOME", before);
}

TEST(DataFolder, DownloadsLiveInTheHomeFolder)
{
    QTemporaryDir home;
    const QByteArray homeBefore = qgetenv("HOME");
    const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    // A user-dirs.dirs file in the real config folder could name another downloads folder, so the
    // config folder moves too.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    EXPECT_EQ(downloadsDirectory(), QDir(home.path()).filePath(QStringLiteral("Downloads")));
    qputenv("HOME", homeBefore);
    qputenv("XDG_CONFIG_HOME", configBefore);
}

} // namespace
} // namespace ostrel
