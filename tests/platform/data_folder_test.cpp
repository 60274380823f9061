#include "platform/data_folder.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(DataFolder, FollowsXdgDataHome)
{
    const QByteArray before = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/tmp/ostrel-data-test");
    EXPECT_EQ(dataDirectory(), QStringLiteral("/tmp/ostrel-data-test/Ostrel/Ostrel"));
    qputenv("XDG_DATA_HOME", before);
}

} // namespace
} // namespace ostrel
