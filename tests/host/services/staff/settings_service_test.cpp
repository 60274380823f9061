/*
 * Runs the settings service on a real database file and checks what it stores, announces and logs.
 * Single calls are driven to their end with runTask, while watches and events are awaited with
 * runUntil. The tests go from the defaults of an empty store, through single values and the menu
 * version, to saving the whole restaurant record with its range and role checks. The last two
 * follow a watcher through a save and through stored text that cannot be read.
 */
#include "host/services/staff/settings_service.h"

#include "host/db/database.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"
#include "core/refused_action.h"
#include "host/services/staff/staff_service.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <stdexcept>

#include "host/services/staff/settings_fixture.h"
#include "support/refusal.h"
#include "support/run_task.h"

namespace ostrel {
namespace {

class SettingsServiceTest : public test::SettingsFixture {
protected:
    std::vector<std::int64_t> announced;
    // Declared after the vector its callback fills, so it is destroyed before that vector.
    Subscription events = bus.stream().listen([this](const HostEvent& e) {
        if (const auto* changed = std::get_if<MenuChanged>(&e))
            announced.push_back(changed->version);
    });

    std::optional<QString> value(const char* key) { return test::runTask(settings.getValue(QString::fromLatin1(key))); }
    void store(const char* key, const QString& v) { test::runTask(settings.setValue(QString::fromLatin1(key), v)); }
    QStringList loggedActions()
    {
        QStringList out;
        // The log gives the newest entry first, so prepending puts the actions in the order they
        // happened.
        for (const auto& e : test::runTask(activity.day(QDateTime::currentDateTime())))
            out.prepend(e.action);
        return out;
    }
};

TEST_F(SettingsServiceTest, EmptyStoreGivesTheDefaults)
{
    EXPECT_EQ(value("anything"), std::nullopt);
    EXPECT_EQ(test::runTask(settings.menuVersion()), 1);
    EXPECT_FALSE(test::runTask(settings.isSetUp()));
    EXPECT_EQ(test::runTask(settings.restaurant()), RestaurantSettings{});
}

TEST_F(SettingsServiceTest, SetValueInsertsThenReplacesAndTheWatchFollows)
{
    std::vector<std::optional<QString>> seen;
    auto watching = settings.watchValue(QStringLiteral("musicVolume")).listen([&](const auto& v) { seen.push_back(v); });
    // The unset state has to arrive before the first store, or the watch might see 40 as its first
    // value.
    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 1; }));
    store("musicVolume", QStringLiteral("40"));
    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 2; }));
    store("musicVolume", QStringLiteral("70"));
    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen, (std::vector<std::optional<QString>>{std::nullopt, QStringLiteral("40"), QStringLiteral("70")}));
    EXPECT_EQ(value("musicVolume"), QStringLiteral("70"));
}

TEST_F(SettingsServiceTest, BumpRaisesTheStoredVersionAndAnnouncesIt)
{
    struct Case {
        std::optional<QString> stored;
        std::int64_t read;
    };
    // The cases share one store and run in order: unset reads as 1 and is bumped to 2, "abc" then
    // replaces that 2 and reads as 1 again, and 41 becomes 42.
    for (const Case& c : {Case{std::nullopt, 1}, Case{QStringLiteral("abc"), 1}, Case{QStringLiteral("41"), 41}}) {
        if (c.stored)
            store("menuVersion", *c.stored);
        // Drops the version announced for the case before, since the wait below compares the whole
        // list.
        announced.clear();
        EXPECT_EQ(test::runTask(settings.menuVersion()), c.read);
        EXPECT_EQ(test::runTask(settings.bumpMenuVersion()), c.read + 1);
        EXPECT_EQ(value("menuVersion"), QString::number(c.read + 1));
        EXPECT_TRUE(test::runUntil([&] { return announced == std::vector<std::int64_t>{c.read + 1}; }));
    }
}

TEST_F(SettingsServiceTest, OverlappingBumpsEachGetTheirOwnVersion)
{
    std::vector<QCoro::Task<std::int64_t>> bumps;
    // A QCoro task starts when it is called, so all five are under way before the first is
    // awaited. Had two of them read the same stored version, a number would appear twice. From a
    // starting version of 1 they must give 2 to 6, in the order of the calls.
    for (int i = 0; i < 5; ++i)
        bumps.push_back(settings.bumpMenuVersion());
    std::vector<std::int64_t> results;
    for (auto& bump : bumps)
        results.push_back(test::runTask(std::move(bump)));
    EXPECT_EQ(results, (std::vector<std::int64_t>{2, 3, 4, 5, 6}));
    EXPECT_EQ(value("menuVersion"), QStringLiteral("6"));
    EXPECT_TRUE(test::runUntil([&] { return announced == results; }));
}

TEST_F(SettingsServiceTest, SetUpOnlyByTheExactText)
{
    // The match is exact, so another case or another common way to say yes leaves the host not set
    // up.
    for (const char* text : {"True", "1", "yes"}) {
        store("setupDone", QString::fromLatin1(text));
        EXPECT_FALSE(test::runTask(settings.isSetUp())) << text;
    }
    test::runTask(settings.markSetUp());
    EXPECT_EQ(value("setupDone"), QStringLiteral("true"));
    EXPECT_TRUE(test::runTask(settings.isSetUp()));
}

TEST_F(SettingsServiceTest, SavingLogsPauseAndOtherChangesApartAndAlwaysBumps)
{
    RestaurantSettings paused;
    paused.orderingPaused = true;
    paused.orderingPausedMessage = QStringLiteral("Kitchen closed");
    RestaurantSettings pausedOtherMessage = paused;
    pausedOtherMessage.orderingPausedMessage = QStringLiteral("Back at six");
    RestaurantSettings resumedRenamed;
    resumedRenamed.name = QStringLiteral("Khan Grill");

    struct Step {
        RestaurantSettings save;
        QStringList newEntries;
    };
    // Each save is judged against the one before it. A new message during a pause logs nothing,
    // and neither does saving the same settings again. The fourth step ends the pause and changes
    // the name, so it logs two entries, the resume first. The last step puts the name back to its
    // default, which is an ordinary change.
    const std::vector<Step> steps{
        {paused, {"ordering_paused"}},
        {pausedOtherMessage, {}},
        {pausedOtherMessage, {}},
        {resumedRenamed, {"ordering_resumed", "settings_saved"}},
        {RestaurantSettings{}, {"settings_saved"}},
    };
    activity.setCurrentStaffId(3);
    QStringList expected;
    std::int64_t version = 1;
    for (const Step& step : steps) {
        test::runTask(settings.saveRestaurant(step.save));
        expected += step.newEntries;
        EXPECT_EQ(loggedActions(), expected);
        EXPECT_EQ(test::runTask(settings.restaurant()), step.save);
        // The version rises even for the third step, which saves what is already stored, so five
        // saves take it from 1 to 6.
        EXPECT_EQ(test::runTask(settings.menuVersion()), ++version);
    }
    const auto entries = test::runTask(activity.day(QDateTime::currentDateTime()));
    // The last entry is the oldest, here the pause from the first save, and it carries the message
    // shown to guests as its details. The newest entry is a plain save and has none.
    const ActivityEntry& pause = entries.back();
    EXPECT_EQ(pause.details, QStringLiteral("Kitchen closed"));
    EXPECT_EQ(pause.staffId, 3);
    EXPECT_EQ(entries.front().details, QString());
}

TEST_F(SettingsServiceTest, DecimalsOutsideZeroToFourAreRefused)
{
    // -1 and 5 sit just outside the range, and the other two are far beyond it, up to the largest
    // 32-bit int.
    for (const int decimals : {-1, 5, 1'000'000'000, 2'147'483'647}) {
        RestaurantSettings s;
        s.currencyDecimals = decimals;
        EXPECT_EQ(test::refusal<std::invalid_argument>([&] { test::runTask(settings.saveRestaurant(s)); }),
                  QString::fromLatin1(SettingsService::kBadDecimals))
            << decimals;
    }
    // A refused save must leave nothing behind: no record and no raised version.
    EXPECT_EQ(value("restaurant"), std::nullopt);
    EXPECT_EQ(test::runTask(settings.menuVersion()), 1);
    RestaurantSettings most;
    // The limit itself is accepted and must come back unchanged from the store.
    most.currencyDecimals = RestaurantSettings::kMaxCurrencyDecimals;
    test::runTask(settings.saveRestaurant(most));
    EXPECT_EQ(test::runTask(settings.restaurant()), most);
}

TEST_F(SettingsServiceTest, OnlyAnOwnerOrAManagerSavesThroughTheCheckedSave)
{
    StaffService staff(db, activity);
    const std::int64_t owner = test::runTask(staff.addStaff(QStringLiteral("Owner"), QStringLiteral("1111"), StaffRole::owner));
    const std::int64_t manager = test::runTask(staff.addStaff(QStringLiteral("Manager"), QStringLiteral("2222"), StaffRole::manager, owner));
    const std::int64_t waiter = test::runTask(staff.addStaff(QStringLiteral("Waiter"), QStringLiteral("3333"), StaffRole::waiter, owner));
    const char* refusal = "Only an owner or a manager can change this";
    RestaurantSettings quiet;
    quiet.chatEnabled = false;
    quiet.blockedWords = {QStringLiteral("beer")};

    // A waiter, a missing actor and an id that belongs to nobody are refused alike, with the text
    // the caller passed in.
    for (const std::optional<std::int64_t> actor : {std::optional(waiter), std::optional<std::int64_t>(), std::optional<std::int64_t>(999)})
        EXPECT_EQ(test::refusal<RefusedAction>([&] { test::runTask(settings.saveRestaurant(quiet, actor, refusal)); }),
                  QString::fromLatin1(refusal));
    EXPECT_EQ(value("restaurant"), std::nullopt);
    EXPECT_EQ(test::runTask(settings.menuVersion()), 1);

    test::runTask(settings.saveRestaurant(quiet, manager, refusal));
    EXPECT_EQ(test::runTask(settings.restaurant()), quiet);
    // An emptied list must replace the stored word, not leave it in place.
    quiet.blockedWords.clear();
    test::runTask(settings.saveRestaurant(quiet, owner, refusal));
    EXPECT_EQ(test::runTask(settings.restaurant()), quiet);
}

TEST_F(SettingsServiceTest, WatchRestaurantGivesDefaultsThenSavedSettings)
{
    std::vector<QString> names;
    auto watching = settings.watchRestaurant().listen([&](const RestaurantSettings& s) { names.push_back(s.name); });
    ASSERT_TRUE(test::runUntil([&] { return names.size() == 1; }));
    RestaurantSettings renamed;
    renamed.name = QStringLiteral("Steppe");
    test::runTask(settings.saveRestaurant(renamed));
    // Looks at the last name and not at the count, so a repeated value in between does not fail
    // the test.
    ASSERT_TRUE(test::runUntil([&] { return names.back() == QStringLiteral("Steppe"); }));
    EXPECT_EQ(names.front(), QStringLiteral("Restaurant"));
}

TEST_F(SettingsServiceTest, UnreadableRestaurantFailsEveryReaderUntilASaveMendsIt)
{
    RestaurantSettings mended;
    mended.name = QStringLiteral("Steppe");
    // Text that is not JSON, an array in place of an object, decimals out of range and a number
    // too large for a double must all be reported as unreadable, not replaced by defaults.
    for (const char* stored : {"{not json", "[1, 2]", R"({"currencyDecimals":1000000000})", R"({"name":1e400})"}) {
        store("restaurant", QString::fromLatin1(stored));
        EXPECT_THROW(test::runTask(settings.restaurant()), UnreadableSettingsError) << stored;

        std::exception_ptr error;
        bool done = false;
        auto watching = settings.watchRestaurant().listen([](const auto&) {}, [&](std::exception_ptr e) { error = e; },
                                                          [&] { done = true; });
        // Waiting for the end of the stream shows that the watch stops after its error. The error
        // must have come by then, because rethrowing a null exception_ptr is undefined.
        ASSERT_TRUE(test::runUntil([&] { return done; }));
        EXPECT_THROW(std::rethrow_exception(error), UnreadableSettingsError);

        // A save must get past the unreadable record it replaces, or the settings could never be
        // repaired this way.
        test::runTask(settings.saveRestaurant(mended));
        EXPECT_EQ(test::runTask(settings.restaurant()).name, QStringLiteral("Steppe")) << stored;
    }
}

} // namespace
} // namespace ostrel
