/*
 * Checks the free space reported for a real folder and for a path that does not exist.
 */
#include "platform/free_space.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace ostrel {
namespace {

TEST(FreeSpace, KnownForAFolderAndNoneForAMissingPath)
{
    QTemporaryDir dir;
    // An empty result becomes -1 and fails the check.
    EXPECT_GT(freeDiskBytes(dir.path()).value_or(-1), 0);
    EXPECT_EQ(freeDiskBytes(dir.filePath(QStringLiteral("no/such/folder"))), std::nullopt);
}

} // namespace
} // namespace ostrel
