// Per-computer preferences: defaults, stored names, the damaged file and the notifier.
#include "app/device_config.h"

#include "host/services/staff/error_log.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ostrel {
namespace {

// Each test gets its own temporary folder, so no preferences file exists until write() or a save
// makes one. loaded() opens the file anew and so shows what is stored, not what a store or
// notifier holds in memory.
class DeviceConfigTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Must stay below dir, since members are initialised in order and this one uses it.
    QString file = dir.filePath(QString::fromLatin1(DeviceConfigStore::kFileName));

    void write(const QByteArray& bytes)
    {
        // Closed and flushed when the function returns, so a later load sees all the bytes.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    [[nodiscard]] DeviceConfig loaded() const { return DeviceConfigStore::open(file).load(); }
};

TEST(DeviceConfigLanguage, IsTheLocaleNameUpToItsFirstSeparatorLowerCased)
{
    // The name is cut at the first "_", "-" or ".": "ko_KR.UTF-8" ends at the underscore and gives
    // "ko", while "C.UTF-8" ends at the dot and gives "c".
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE", "de"}, {"mn-MN", "mn"}, {"C.UTF-8", "c"}, {"EN", "en"}, {"ko_KR.UTF-8", "ko"}, {"", ""},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(languageOfLocale(QString::fromLatin1(locale)), QString::fromLatin1(language)) << locale;
}

TEST_F(DeviceConfigTest, AFreshComputerHasTheDefaultsAndNothingIsWritten)
{
    const DeviceConfig config = loaded();
    // Compared with systemLanguage() and not with a fixed name, because the language depends on
    // the machine that runs the test.
    EXPECT_EQ(config.staffLanguage, systemLanguage());
    EXPECT_EQ(config.appearance, AppearanceMode::system);
    EXPECT_EQ(config.palette, AppPalette::classic);
    EXPECT_FALSE(config.sidebarCollapsed);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(DeviceConfigTest, NamesOfAnotherCaseOrKindReadAsTheirDefaults)
{
    // "Dark" and "Sky" differ from the stored names only in case, and "true" is a string, not a
    // boolean. Each of them falls back on its own, so the language beside them is still read.
    write(R"({"staffLanguage":"xx","appearance":"Dark","palette":"Sky","sidebarCollapsed":"true"})");
    const DeviceConfig config = loaded();
    EXPECT_EQ(config.staffLanguage, "xx") << "a language without texts is still kept";
    EXPECT_EQ(config.appearance, AppearanceMode::system);
    EXPECT_EQ(config.palette, AppPalette::classic);
    EXPECT_FALSE(config.sidebarCollapsed);
}

TEST_F(DeviceConfigTest, ChangesAreStoredAndTheLastOneWins)
{
    DeviceConfigStore store = DeviceConfigStore::open(file);
    DeviceConfigNotifier notifier(store);
    notifier.setPalette(AppPalette::sky);
    notifier.setPalette(AppPalette::sand);
    notifier.setAppearance(AppearanceMode::dark);
    notifier.setSidebarCollapsed(true);
    notifier.setStaffLanguage("mn");
    // Each setter leaves the other fields as they were, so the four changes add up, with sand in
    // place of the earlier sky.
    const DeviceConfig expected{"mn", AppearanceMode::dark, AppPalette::sand, true};
    EXPECT_EQ(notifier.state(), expected);
    EXPECT_EQ(loaded(), expected);
}

TEST_F(DeviceConfigTest, AFailedSaveKeepsTheStateAndReachesTheCaller)
{
    DeviceConfigStore store = DeviceConfigStore::open(file);
    DeviceConfigNotifier notifier(store);
    ASSERT_TRUE(QDir().mkpath(file + ".part/blocker")) << "the replacing write cannot make its work file";
    // The save comes before the new state is taken over: when it throws, the notifier still has
    // the classic palette, the same as the store.
    EXPECT_ANY_THROW(notifier.setPalette(AppPalette::green));
    EXPECT_EQ(notifier.state().palette, AppPalette::classic);
    EXPECT_EQ(store.load().palette, AppPalette::classic);
}

TEST_F(DeviceConfigTest, ADamagedFileIsSetAsideAndTheHostStartsWithDefaults)
{
    // Opened before the store, so that the report made while the store opens has this log to go
    // to.
    ErrorLog& log = ErrorLog::open(dir.path());
    write("{\"palette\": ");
    DeviceConfigStore store = openDeviceConfigStore(dir.path());
    EXPECT_EQ(store.file(), file);
    EXPECT_EQ(store.load().palette, AppPalette::classic);
    QFile bad(file + ".bad");
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    EXPECT_EQ(bad.readAll(), "{\"palette\": ");
    // With the damaged file moved to ".bad", its old path is free and saving works as usual.
    store.save(DeviceConfig{.palette = AppPalette::lavender});
    EXPECT_EQ(loaded().palette, AppPalette::lavender);
    test::runTask(log.record("after"));
    EXPECT_GT(log.read().indexOf("  after"), 0) << "the damage was reported first";
}

TEST_F(DeviceConfigTest, AFileThatCannotBeSetAsideLeavesAStoreInMemory)
{
    ErrorLog& log = ErrorLog::open(dir.path());
    write("not json");
    ASSERT_TRUE(QDir().mkpath(file + ".bad/full")) << "the rename onto a folder with content fails";
    DeviceConfigStore store = openDeviceConfigStore(dir.path());
    test::runTask(log.record("after"));
    EXPECT_EQ(log.read().count(DeviceConfigStore::kFileName), 2) << "both failures are reported";
    // No file stands behind this store, so the save below changes memory only and the damaged file
    // keeps its bytes.
    EXPECT_FALSE(store.file());
    store.save(DeviceConfig{.palette = AppPalette::green});
    EXPECT_EQ(store.load().palette, AppPalette::green);
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "not json");
}

} // namespace
} // namespace ostrel
