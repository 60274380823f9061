// This computer's preferences applied to the theme, the texts and the locale, and kept in the file.
#include "app/root/device_preferences.h"

#include "host/ui/kit/texts_object.h"
#include "host/ui/kit/theme_object.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace ostrel {
namespace {

// The preferences, the theme, the texts and the default locale belong to the whole process, so
// what one test sets would reach the next without TearDown.
class DevicePreferencesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath(QString::fromLatin1(DeviceConfigStore::kFileName));
    DevicePreferences& preferences = DevicePreferences::instance();

    void TearDown() override
    {
        // The store in memory goes in first, because the language change on the next line is
        // itself saved by the preferences. The locale is reset last, since a language change sets
        // it too.
        preferences.start(DeviceConfigStore::inMemory(), nullptr);
        Texts::instance().setLanguage(QStringLiteral("en"));
        QLocale::setDefault(QLocale::c());
    }
    void startWith(const QByteArray& json)
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(json);
        // Closed before the start, so that the store reads the complete text and not what is still
        // buffered.
        out.close();
        preferences.start(DeviceConfigStore::open(file), nullptr);
    }
    [[nodiscard]] DeviceConfig stored() const { return DeviceConfigStore::open(file).load(); }
};

TEST_F(DevicePreferencesTest, TheStoredChoicesBecomeTheThemeTheTextsAndTheLocale)
{
    startWith(R"({"staffLanguage": "de", "appearance": "dark", "palette": "sky"})");
    EXPECT_TRUE(Theme::instance().dark());
    EXPECT_EQ(Theme::instance().palette(), QStringLiteral("sky"));
    EXPECT_EQ(Texts::instance().language(), QStringLiteral("de"));
    EXPECT_EQ(QLocale().language(), QLocale::German);

    preferences.setAppearance(QStringLiteral("light"));
    EXPECT_FALSE(Theme::instance().dark());
    EXPECT_EQ(stored().appearance, AppearanceMode::light);
}

TEST_F(DevicePreferencesTest, ALanguageChosenOnTheTextsToggleIsKeptForThisComputer)
{
    startWith("{}");
    // The change is made on Texts, not on the preferences, so the file and the locale can follow
    // only if the preferences listen to it.
    Texts::instance().setLanguage(QStringLiteral("mn"));
    EXPECT_EQ(stored().staffLanguage, QStringLiteral("mn"));
    EXPECT_EQ(preferences.staffLanguage(), QStringLiteral("mn"));
    EXPECT_EQ(QLocale().language(), QLocale::Mongolian);
}

TEST_F(DevicePreferencesTest, ThePaletteSetTwiceKeepsTheLastAndAnnouncesTheFade)
{
    startWith("{}");
    int fades = 0;
    QObject::connect(&preferences, &DevicePreferences::themeChanging, [&fades] { ++fades; });
    preferences.setPalette(QStringLiteral("green"));
    preferences.setPalette(QStringLiteral("sand"));
    preferences.setPalette(QStringLiteral("sand"));
    EXPECT_EQ(stored().palette, AppPalette::sand);
    EXPECT_EQ(Theme::instance().palette(), QStringLiteral("sand"));
    // Classic to green and green to sand make two; setting sand again changes nothing and is not
    // announced.
    EXPECT_EQ(fades, 2);
    // The preferences outlive this test, while the handler refers to the local counter. Left
    // connected, a later palette change would write to a variable that is gone.
    QObject::disconnect(&preferences, &DevicePreferences::themeChanging, nullptr, nullptr);
}

TEST_F(DevicePreferencesTest, NothingIsWrittenUntilAChoiceChanges)
{
    // No file exists at this path, so the start applies the defaults, and doing so must not count
    // as a choice.
    preferences.start(DeviceConfigStore::open(file), nullptr);
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace
} // namespace ostrel
