// Celebration requests from phones and celebrations started by staff.
#include "social_fixture.h"

namespace ostrel {
namespace {

using test::Events;
using test::phoneRefusal;
using test::runTask;

class SocialCelebrationsTest : public test::SocialFixture {
protected:
    // The initializer writes to the database, which works because the base fixture is fully built
    // before this member.
    std::int64_t t1 = addTable("1");

    void SetUp() override
    {
        // The service learns of the table on its own time, so a test that began at once might run
        // before it knows table 1. The events of this set-up are then thrown away.
        tablesRead(1);
        heardNow();
    }
};

TEST_F(SocialCelebrationsTest, ARequestIsStoredCleanedAsAGuestRequestOnce)
{
    // Each text field breaks a rule: an occasion that is not known becomes "other", the name is
    // trimmed and cut from 40 to 30 letters, and the note is cut from 120 to 100.
    CelebrationRequest asked{.occasion = QStringLiteral("graduation"),
                             .name = QStringLiteral("  ") + QString(40, u'n'),
                             .candle = true,
                             .note = QString(120, u'x')};
    const ServiceRequest request = runTask(social.requestCelebration(t1, asked));
    EXPECT_EQ(request.type, QStringLiteral("celebration"));
    const auto stored = CelebrationRequest::parse(request.note);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->occasion, QStringLiteral("other"));
    EXPECT_EQ(stored->name, QString(30, u'n'));
    EXPECT_EQ(stored->note, QString(100, u'x'));
    EXPECT_TRUE(stored->candle);
    EXPECT_EQ(request.note, fromUtf8(dumpJson(asked.cleaned().toJson())));
    // Asking again while the first request is open returns that same request, so an impatient
    // guest does not fill the staff's list.
    EXPECT_EQ(runTask(social.requestCelebration(t1, asked)).id, request.id) << "still open";

    RestaurantSettings s = runTask(settings.restaurant());
    s.celebrationsEnabled = false;
    runTask(settings.saveRestaurant(s));
    EXPECT_EQ(phoneRefusal([&] { runTask(social.requestCelebration(t1, asked)); }),
              "feature_off: Celebrations are turned off");
}

TEST_F(SocialCelebrationsTest, StaffStartACelebrationWithTheNameMaskedForPhonesOnly)
{
    RestaurantSettings s = runTask(settings.restaurant());
    s.blockedWords = {QStringLiteral("rude")};
    runTask(settings.saveRestaurant(s));
    // Drops the events that saving the settings caused, so the comparison below sees the
    // celebrations alone.
    heardNow();
    activity.setCurrentStaffId(4);
    runTask(social.celebrate(t1, true, QStringLiteral(" Rude Bob "), QStringLiteral("birthday")));
    // Table 42 does not exist, which does not stop the celebration: its label becomes "?" and the
    // unknown occasion "other".
    runTask(social.celebrate(42, false, QStringLiteral("Ann"), QStringLiteral("party")));
    EXPECT_EQ(heardNow(), (Events{"CelebrationStarted 1 1 birthday **** Bob all", "CelebrationStarted 42 ? other Ann table"}));
    // The log keeps "Rude Bob" as staff typed it, apart from the trimming, while the event sent to
    // phones has the word masked. The match ignores case, since the blocked word is "rude".
    EXPECT_EQ(entries("celebration"), (QStringList{"1: Rude Bob", "?: Ann"}));
    EXPECT_EQ(logged("celebration").at(0).staffId, 4);
}

} // namespace
} // namespace ostrel
