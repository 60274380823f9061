// The first-run set-up: its starting choices, its checks and the save against a real host core.
#include "host_fixture.h"

#include "host/ui/root/setup_form.h"
#include "host/ui/root/setup_rules.h"

namespace ostrel {
namespace {

// Checks the first-run set-up from its plain functions upwards: the choices taken from the locale,
// the field checks and the settings built from the input, then SetupForm, then the save. The
// saving tests call open() first and read the result back through the core's settings, floor, menu
// and staff, so they cover what was stored and not just what the form held.
TEST(SetupStart, FollowsTheComputersLocale)
{
    // The locale's language joins English only where the expected list has it: fr_FR gets the euro
    // but stays with English. The ending of mn_MN.UTF-8 must not get in the way, and C falls back
    // to English and dollars.
    const struct {
        const char* locale;
        const char* staffLanguage;
        const char* currency;
        QStringList languages;
        bool sampleMenu;
    } cases[] = {
        {"de_DE", "de", "EUR", {"en", "de"}, false},
        {"mn_MN.UTF-8", "mn", "MNT", {"en", "mn"}, true},
        {"fr_FR", "en", "EUR", {"en"}, false},
        {"en_US", "en", "USD", {"en"}, false},
        {"C", "en", "USD", {"en"}, false},
    };
    for (const auto& c : cases) {
        const SetupStart start = setupStart(c.locale, c.staffLanguage);
        EXPECT_EQ(start.currency.code, c.currency) << c.locale;
        EXPECT_EQ(start.languages, c.languages) << c.locale;
        EXPECT_EQ(start.sampleMenu, c.sampleMenu) << c.locale;
    }
}

TEST(SetupChecks, TablesPinAndRepeat)
{
    setCurrentStaffLanguage(QStringLiteral("en"));
    // 0 and 201 lie just outside the range, 1 and 200 below are its ends. An empty field is
    // refused like a wrong number.
    for (const char* text : {"0", "201", "", "999"})
        EXPECT_EQ(tablesCheck(text), "Enter 1–200") << text;
    for (const char* text : {"1", "10", "200"})
        EXPECT_EQ(tablesCheck(text), "") << text;
    // "12a4" has an allowed length, so it is refused for its letter alone.
    for (const char* pin : {"12a4", "123", "1234567", ""})
        EXPECT_EQ(pinCheck(pin), "Use 4–6 digits") << pin;
    for (const char* pin : {"1234", "123456"})
        EXPECT_EQ(pinCheck(pin), "") << pin;
    EXPECT_EQ(repeatPinCheck("1234", "1243"), "PINs do not match");
    // Spaces alone count as an empty field.
    EXPECT_EQ(requiredFieldCheck("   "), "Required");
}

TEST(SetupSettings, LanguagesInTableOrderWithTheLocalOneAsDefault)
{
    SetupInput input;
    input.restaurantName = "  Steppe Grill ";
    input.currency = *currencyByCode("EUR");
    // Chosen in a different order than expected below, which shows that the order of choosing is
    // not kept.
    input.languages = {"de", "ko", "en"};
    input.localLanguage = "de";
    const RestaurantSettings settings = setupSettings(input);
    EXPECT_EQ(settings.name, "Steppe Grill");
    EXPECT_EQ(settings.languages, (QStringList{"en", "ko", "de"}));
    EXPECT_EQ(settings.defaultLanguage, "de");
    EXPECT_EQ(settings.currencyCode, "EUR");
    EXPECT_EQ(settings.currencyDecimals, 2);

    input.localLanguage = "mn";
    EXPECT_EQ(setupSettings(input).defaultLanguage, "en") << "the local language was not chosen";
}

class SetupFormTest : public test::HostFixture {};

TEST_F(SetupFormTest, TablesFieldTakesThreeDigitsAndRefusesOutOfRange)
{
    SetupForm form(host, "de_DE", "en", nullptr);
    EXPECT_EQ(form.tablesError(), "") << "no message before the field is touched";
    for (const char* typed : {"0", "201", ""}) {
        form.setTables(typed);
        EXPECT_EQ(form.tablesError(), "Enter 1–200") << typed;
    }
    // Letters are dropped and the digits kept, so "1a2b" becomes 12; a fourth digit is cut off.
    form.setTables("1a2b");
    EXPECT_EQ(form.tables(), "12");
    form.setTables("1234");
    EXPECT_EQ(form.tables(), "123");
}

TEST_F(SetupFormTest, TheLastChosenLanguageStays)
{
    SetupForm form(host, "en_US", "en", nullptr);
    // English is the only language chosen for en_US, so switching it off does nothing. Once
    // Japanese is added, English can go.
    form.toggleLanguage("en");
    EXPECT_EQ(form.languages(), QStringList{"en"});
    form.toggleLanguage("ja");
    form.toggleLanguage("en");
    EXPECT_EQ(form.languages(), QStringList{"ja"});
}

TEST_F(SetupFormTest, FinishStoresEverythingAndTheOwnersPinThenOpensTheLock)
{
    open();
    ASSERT_EQ(host.setup(), HostProviders::SetupPhase::notDone);
    // The euro, the two languages and the missing sample menu expected below all come from this
    // locale; the test does not set them itself.
    SetupForm form(host, "de_DE", "en", nullptr);
    // The fields are set by property name. QObject accepts an unknown name as a new dynamic
    // property, so a misspelt one would leave the real field empty.
    form.setProperty("restaurantName", "Steppe Grill");
    form.setProperty("ownerName", "Saraa");
    form.setProperty("pin", "4821");
    form.setProperty("repeatPin", "4821");

    // Every other field is valid by now, so only the number of tables can stop this save.
    form.setTables("201");
    form.save();
    EXPECT_FALSE(form.saving()) << "an invalid field stops the save";
    form.setTables("10");
    form.save();
    EXPECT_TRUE(form.saving());
    // save() returns before the work is done, so the test waits for the host to report the set-up
    // as finished.
    ASSERT_TRUE(test::runUntil([&] { return host.setup() == HostProviders::SetupPhase::done; }));

    const RestaurantSettings settings = test::runTask(core().settings.restaurant());
    EXPECT_EQ(settings.name, "Steppe Grill");
    EXPECT_EQ(settings.currencyCode, "EUR");
    EXPECT_EQ(settings.languages, (QStringList{"en", "de"}));
    EXPECT_EQ(settings.defaultLanguage, "de");
    QStringList labels;
    for (const DiningTable& table : test::runTask(core().floor.tables()))
        labels << table.label;
    // The tables come in number order, with 10 after 9 and not after 1 as sorting by text would
    // put it.
    EXPECT_EQ(labels, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_TRUE(test::runTask(core().menu.snapshot()).items.empty()) << "the sample menu was left off";

    // Signing in with the typed PIN shows that the owner was stored with it.
    EXPECT_TRUE(test::runTask(host.session()->login("4821")));
    EXPECT_EQ(host.session()->name(), "Saraa");
}

TEST_F(SetupFormTest, ASaveRepeatedAfterTheOwnerStepFailedMakesNoSecondTables)
{
    open();
    SetupInput input;
    input.restaurantName = "Steppe Grill";
    input.tables = 4;
    input.currency = *currencyByCode("USD");
    input.languages = {"en"};
    input.ownerName = "Saraa";
    // Too short, so the owner step throws after the four tables are stored. saveSetup() is called
    // directly because the form would stop this PIN earlier.
    input.pin = "12";
    EXPECT_THROW(test::runTask(saveSetup(core(), input)), std::invalid_argument);
    EXPECT_FALSE(test::runTask(core().settings.isSetUp()));

    // Asks for six this time. Finding four afterwards shows that the first run's tables were kept,
    // neither added to nor replaced.
    input.tables = 6;
    input.pin = "4821";
    test::runTask(saveSetup(core(), input));
    EXPECT_EQ(test::runTask(core().floor.tables()).size(), 4u);
    EXPECT_TRUE(test::runTask(core().staff.hasStaff()));
    EXPECT_TRUE(test::runTask(core().settings.isSetUp()));
}

} // namespace
} // namespace ostrel
