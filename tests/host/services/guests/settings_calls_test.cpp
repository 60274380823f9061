// The calls behind the Settings page that only some roles may make, and the message to all
// tables.
#include "core/refused_action.h"
#include "host/services/guests/broadcast.h"
#include "host/services/guests/guest_service.h"
#include "host/services/staff/settings_service.h"
#include "support/refusal.h"

#include "host/services/floor/floor_fixture.h"

namespace ostrel {
namespace {

using test::runTask;

// Has one staff member for each kind of access the tests compare, and collects the text of every
// broadcast the bus delivers.
class SettingsCalls : public test::FloorFixture {
protected:
    GuestService guests{db, settings, floor, bus, activity};
    std::int64_t owner = addStaff("owner", true);
    std::int64_t manager = addStaff("manager", true);
    std::int64_t waiter = addStaff("waiter", true);
    // Has the right role but is inactive, which must be enough for a refusal.
    std::int64_t leaver = addStaff("manager", false);
    QStringList broadcasts;
    Subscription hearing = bus.stream().listen([this](const HostEvent& e) {
        if (const auto* message = std::get_if<BroadcastMessage>(&e))
            broadcasts << message->text;
    });
};

TEST_F(SettingsCalls, AWaiterAnUnknownOrInactiveMemberAndNobodyAreRefusedWhatOnlyManagersMayDo)
{
    // Made before the refused calls, so the test can show afterwards that this code still works.
    const QString kitchen = runTask(guests.kitchenCode());
    // Staff are already on the list, so adding the table needs an actor who is allowed to.
    const auto table = runTask(floor.addTable(QStringLiteral("1"), FloorService::kDefaultSeats, false, owner));
    const QString settingsRefusal = QStringLiteral("Only an owner or a manager can change the settings");
    // A waiter, the inactive manager, an id that is not on the list, and nobody.
    for (const std::optional<std::int64_t> actor : {std::optional(waiter), std::optional(leaver), std::optional<std::int64_t>(99),
                                                    std::optional<std::int64_t>()}) {
        // Names the actor in a failure message, with -1 for nobody.
        SCOPED_TRACE(actor.value_or(-1));
        EXPECT_EQ(test::refusal<RefusedAction>([&] { runTask(guests.renewKitchenCode(actor)); }),
                  QString::fromLatin1(GuestService::kKitchenLinkNeedsManager));
        // Starts from the stored settings and changes only the name, so a write that slipped
        // through would show up in the check after the loop.
        RestaurantSettings renamed = runTask(settings.restaurant());
        renamed.name = QStringLiteral("Sneaky");
        // The caller passes the refusal text here, unlike the table calls below, which have their
        // own.
        EXPECT_EQ(test::refusal<RefusedAction>(
                      [&] { runTask(settings.saveRestaurant(renamed, actor, "Only an owner or a manager can change the settings")); }),
                  settingsRefusal);
        EXPECT_EQ(test::refusal<RefusedAction>([&] { runTask(floor.addTable(QStringLiteral("9"), 4, true, actor)); }),
                  QStringLiteral("Only an owner or a manager can change the tables"));
        EXPECT_EQ(test::refusal<RefusedAction>([&] { runTask(floor.updateTable(table, QStringLiteral("2"), 6, actor)); }),
                  QStringLiteral("Only an owner or a manager can change the tables"));
        EXPECT_EQ(test::refusal<RefusedAction>([&] { runTask(floor.archiveTable(table, actor)); }),
                  QStringLiteral("Only an owner or a manager can change the tables"));
    }
    EXPECT_TRUE(runTask(guests.isKitchenCode(kitchen)));
    EXPECT_EQ(runTask(settings.restaurant()).name, RestaurantSettings().name);
    EXPECT_TRUE(logged("kitchen_link_renewed").empty());

    // Both roles may renew, and each renewal leaves its own log entry, which makes two.
    for (const std::int64_t actor : {owner, manager}) {
        const QString renewed = runTask(guests.renewKitchenCode(actor));
        EXPECT_TRUE(runTask(guests.isKitchenCode(renewed)));
    }
    EXPECT_FALSE(runTask(guests.isKitchenCode(kitchen)));
    EXPECT_EQ(logged("kitchen_link_renewed").size(), 2u);
}

TEST_F(SettingsCalls, AMessageToAllTablesIsSentTrimmedAndCutAndLoggedByItsSender)
{
    // A waiter may send a message to all tables. What is sent and logged is the trimmed text.
    runTask(broadcastToPhones(bus, activity, QStringLiteral("  Hi  "), waiter));
    test::processEvents();
    EXPECT_EQ(broadcasts, QStringList{QStringLiteral("Hi")});
    const auto entries = logged("broadcast");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].details, QStringLiteral("Hi"));
    EXPECT_EQ(entries[0].staffId, waiter);

    // Nothing is left after trimming, so there is neither a message nor a log entry, and both
    // counts stay at one.
    runTask(broadcastToPhones(bus, activity, QStringLiteral(" \n\t "), waiter));
    test::processEvents();
    EXPECT_EQ(broadcasts.size(), 1);
    EXPECT_EQ(logged("broadcast").size(), 1u);
}

// The limit is 200 UTF-16 units, and the emoji takes two of them. After 199 letters it would end
// at 201, so it is dropped whole; after 198 it ends at exactly 200 and stays, and only the b is
// cut. In the last case the leading space goes first, the cut at 200 then leaves 199 letters and a
// space, and that space is removed as well.
TEST(BroadcastText, IsCutToTheChatLimitWithoutSplittingACharacter)
{
    const QString emoji = QStringLiteral("😀");
    const struct {
        QString text;
        QString sent;
    } cases[] = {
        {QString(250, u'a'), QString(200, u'a')},
        {QString(199, u'a') + emoji, QString(199, u'a')},
        {QString(198, u'a') + emoji + QStringLiteral("b"), QString(198, u'a') + emoji},
        {QStringLiteral("   "), QString()},
        {QStringLiteral(" ") + QString(199, u'a') + QStringLiteral("  b"), QString(199, u'a')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(broadcastText(c.text), c.sent) << c.text.toStdString();
}

} // namespace
} // namespace ostrel
