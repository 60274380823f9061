/*
 * Checks who may add and change staff, how PINs are hashed and kept unique, and how wrong PINs
 * lock sign-in. Each StaffServiceTest gets a new database and one clock shared by the service and
 * the activity log. Most of them build the same small team, act through helpers that block until
 * the task ends, and then compare staff rows and log entries. Refusals arrive as exceptions,
 * RefusedAction for the role and owner rules and std::invalid_argument for the PIN rules. Two
 * tests start several tasks before waiting for one, because the owner rule and the lockout must
 * also hold between overlapping calls.
 */
#include "host/services/staff/staff_service.h"

#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/services/staff/activity_log.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <stdexcept>

#include "support/refusal.h"
#include "support/run_task.h"

namespace ostrel {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// Rounds for the PIN hash. The number is written into each new hash, so changing it breaks the
// tests that expect "$2$" and the hash that is spelled out in full.
constexpr int kFastIterations = 2;
// These texts are compared with the whole message of the exception, so they must match the
// service's wording to the letter.
const QString kManagersOnly = QStringLiteral("Only an owner or a manager can change staff");
const QString kOwnersOnly = QStringLiteral("Only an owner can do this");
const QString kKeepAnOwner = QStringLiteral("Keep at least one active owner");
const QString kBadPin = QStringLiteral("PIN must be 4–6 digits");
const QString kPinTaken = QStringLiteral("Choose a different PIN");

using test::refusal;

// The order of the members matters: the database needs the directory, the log needs the database,
// and the service needs both. Each is built after what it uses and destroyed before it.
class StaffServiceTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    AppDatabase db{dir.filePath(QStringLiteral("menu_host.sqlite"))};
    // The log and the service both read this field through their lambdas, so moving it shifts the
    // lockout and the day of new entries together.
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(20, 0));
    ActivityLog activity{db, [this] { return now; }};
    StaffService staff{db, activity, [this] { return now; }, kFastIterations};

    // Filled by team(). Tests that create their own members leave these at 0.
    std::int64_t owner = 0, manager = 0, waiter = 0, retired = 0;

    // An owner who set up the host, a manager, a waiter and a manager who left.
    void team()
    {
        // The first add can do without an actor because the table is still empty. The later ones
        // must name Olga.
        owner = add("Olga", "1111", StaffRole::owner);
        manager = add("Mona", "2222", StaffRole::manager, owner);
        waiter = add("Wes", "3333", StaffRole::waiter, owner);
        retired = add("Rita", "4444", StaffRole::manager, owner);
        // Adding has no active flag, so Rita is created active and then switched off. This leaves
        // one staff_changed entry in the log before a test begins.
        update(retired, "Rita", std::nullopt, StaffRole::manager, false, owner);
    }

    std::int64_t add(const char* name, const char* pin, StaffRole role, std::optional<std::int64_t> by = {})
    {
        return test::runTask(staff.addStaff(QString::fromUtf8(name), QString::fromUtf8(pin), role, by));
    }
    // Without a PIN the member keeps the stored hash. A PIN that is given goes to the service as
    // it is, so bad ones can be tried too.
    void update(std::int64_t id, const char* name, std::optional<const char*> pin, StaffRole role, bool active,
                std::optional<std::int64_t> by)
    {
        std::optional<QString> newPin;
        if (pin)
            newPin = QString::fromUtf8(*pin);
        test::runTask(staff.updateStaff(id, QString::fromUtf8(name), newPin, role, active, by));
    }
    // Gives nullopt for a wrong PIN and for a locked pad alike. To tell them apart, a test has to
    // look at pinLockedFor() or the log.
    std::optional<std::int64_t> verify(const char* pin)
    {
        const auto member = test::runTask(staff.verifyPin(QString::fromUtf8(pin)));
        return member ? std::optional(member->id) : std::nullopt;
    }
    // Reads the table directly and in id order, so lists taken before and after a call can be
    // compared as a whole.
    std::vector<StaffRow> rows()
    {
        return test::runTask(db.run([](Connection& c) { return selectRows<StaffRow>(c, "ORDER BY id"); }));
    }
    StaffRow row(std::int64_t id)
    {
        for (const StaffRow& r : rows())
            if (r.id == id)
                return r;
        // Throwing makes a wrong id fail the test at once, where an empty row could pass for a
        // real one.
        throw std::out_of_range("no such member");
    }
    // Having nullopt here means that no salt row exists, which is not the same as a row with an
    // empty value.
    std::optional<QString> salt()
    {
        return test::runTask(db.run([](Connection& c) -> std::optional<QString> {
            const auto found = selectRows<SettingRow>(c, "WHERE key = 'pinSalt'");
            return found.empty() ? std::nullopt : std::optional(found.front().value);
        }));
    }
    // Returns the newest entry first, and only from the day that now falls on. A test that moved
    // the clock past midnight would no longer see its earlier entries.
    std::vector<ActivityEntry> logged(const QString& action)
    {
        std::vector<ActivityEntry> out;
        for (const auto& e : test::runTask(activity.day(now)))
            if (e.action == action)
                out.push_back(e);
        return out;
    }
};

TEST_F(StaffServiceTest, FirstOwnerNeedsNoActor)
{
    EXPECT_FALSE(test::runTask(staff.hasStaff()));
    // The blanks and the tab must be gone from both the stored name and the logged one.
    const std::int64_t id = add("  Olga \t", "1111", StaffRole::owner);
    EXPECT_TRUE(test::runTask(staff.hasStaff()));
    const StaffRow stored = row(id);
    EXPECT_EQ(stored.name, QStringLiteral("Olga"));
    EXPECT_EQ(stored.role, QStringLiteral("owner"));
    EXPECT_TRUE(stored.active);
    const auto added = logged(QStringLiteral("staff_added"));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].details, QStringLiteral("Olga"));
    // No actor was named and nobody is signed in, so the entry has no author.
    EXPECT_EQ(added[0].staffId, std::nullopt);
}

TEST_F(StaffServiceTest, AddingFollowsTheActorsRole)
{
    team();
    struct Case {
        const char* name;
        std::optional<std::int64_t> by;
        StaffRole role;
        QString refused;
    };
    // A manager may add waiters and other managers, but an owner only comes from an owner. Rita
    // still has the manager role, so her refusal shows that an inactive member loses the right.
    // Leaving out the actor worked for the very first member and is refused now that staff exist.
    const std::vector<Case> cases{
        {"by a waiter", waiter, StaffRole::waiter, kManagersOnly},
        {"owner by a manager", manager, StaffRole::owner, kOwnersOnly},
        {"by a manager who left", retired, StaffRole::waiter, kManagersOnly},
        {"by an unknown id", 999, StaffRole::waiter, kManagersOnly},
        {"by nobody once staff exist", std::nullopt, StaffRole::waiter, kManagersOnly},
        {"waiter by a manager", manager, StaffRole::waiter, {}},
        {"manager by a manager", manager, StaffRole::manager, {}},
        {"owner by an owner", owner, StaffRole::owner, {}},
    };
    // Each case takes a new PIN, 5001 to 5008, so none can fail because its PIN is already in use.
    int pin = 5000;
    for (const Case& c : cases) {
        const auto before = rows();
        const QString message = refusal<RefusedAction>([&] {
            test::runTask(staff.addStaff(QString::fromUtf8(c.name), QString::number(++pin), c.role, c.by));
        });
        EXPECT_EQ(message, c.refused) << c.name;
        // An empty message means that nothing was thrown, and only then may the table grow, by one
        // row.
        EXPECT_EQ(rows().size(), before.size() + (c.refused.isEmpty() ? 1 : 0)) << c.name;
    }
    // Four come from team() and three from the accepted cases, so a refused add writes no entry.
    EXPECT_EQ(logged(QStringLiteral("staff_added")).size(), 4u + 3u);
}

TEST_F(StaffServiceTest, SignedInMemberActsWhenNoActorIsNamed)
{
    team();
    activity.setCurrentStaffId(manager);
    add("Nia", "5555", StaffRole::waiter);
    EXPECT_EQ(logged(QStringLiteral("staff_added")).front().staffId, manager);
    activity.setCurrentStaffId(waiter);
    EXPECT_EQ(refusal<RefusedAction>([&] { add("Ned", "5556", StaffRole::waiter); }), kManagersOnly);
    // The refused call stored nothing, which is why PIN 5556 is still free for this one.
    EXPECT_EQ(refusal<RefusedAction>([&] { add("Ned", "5556", StaffRole::waiter, manager); }), QString())
        << "a named actor comes before the signed-in one";
}

TEST_F(StaffServiceTest, ChangingFollowsTheRoleRulesAndKeepsAnOwner)
{
    team();
    struct Case {
        const char* what;
        std::optional<std::int64_t> by;
        std::int64_t member;
        const char* name;
        std::optional<const char*> pin;
        StaffRole role;
        bool active;
        QString refused;
    };
    // Changing an owner's PIN, role or active flag takes an owner, and so does making one, yet a
    // manager may correct an owner's name. A waiter may not rename even itself. An owner has the
    // right to step down but is stopped when no other active owner would remain. The refused cases
    // stand first and change nothing, so the accepted ones still start from the team as it was
    // built.
    const std::vector<Case> cases{
        {"manager changes the owner's PIN", manager, owner, "Olga", "7777", StaffRole::owner, true, kOwnersOnly},
        {"manager demotes the owner", manager, owner, "Olga", std::nullopt, StaffRole::manager, true, kOwnersOnly},
        {"manager retires the owner", manager, owner, "Olga", std::nullopt, StaffRole::owner, false, kOwnersOnly},
        {"manager makes an owner", manager, waiter, "Wes", std::nullopt, StaffRole::owner, true, kOwnersOnly},
        {"waiter renames itself", waiter, waiter, "West", std::nullopt, StaffRole::waiter, true, kManagersOnly},
        {"manager who left", retired, waiter, "West", std::nullopt, StaffRole::waiter, true, kManagersOnly},
        {"unknown actor", 999, waiter, "West", std::nullopt, StaffRole::waiter, true, kManagersOnly},
        {"nobody", std::nullopt, waiter, "West", std::nullopt, StaffRole::waiter, true, kManagersOnly},
        {"last owner steps down", owner, owner, "Olga", std::nullopt, StaffRole::manager, true, kKeepAnOwner},
        {"last owner retires", owner, owner, "Olga", std::nullopt, StaffRole::owner, false, kKeepAnOwner},
        {"manager renames the owner", manager, owner, " Olga B ", std::nullopt, StaffRole::owner, true, {}},
        {"manager promotes a waiter", manager, waiter, "Wes", "3334", StaffRole::manager, true, {}},
        {"owner brings a manager back", owner, retired, "Rita", std::nullopt, StaffRole::manager, true, {}},
    };
    // Starts at 1, from Rita's retirement in team(), and goes up with each accepted case to 4.
    std::size_t changes = logged(QStringLiteral("staff_changed")).size();
    for (const Case& c : cases) {
        const auto before = rows();
        const QString message = refusal<RefusedAction>([&] { update(c.member, c.name, c.pin, c.role, c.active, c.by); });
        EXPECT_EQ(message, c.refused) << c.what;
        if (!c.refused.isEmpty()) {
            // Comparing whole rows also catches a partial write, such as a new name saved before
            // the role was refused.
            EXPECT_EQ(rows(), before) << c.what;
            continue;
        }
        const StaffRow after = row(c.member);
        EXPECT_EQ(after.name, QString::fromUtf8(c.name).trimmed()) << c.what;
        EXPECT_EQ(after.role, staffRoleName(c.role)) << c.what;
        EXPECT_EQ(after.active, c.active) << c.what;
        const auto entries = logged(QStringLiteral("staff_changed"));
        ASSERT_EQ(entries.size(), ++changes) << c.what;
        EXPECT_EQ(entries.front().details, after.name);
        EXPECT_EQ(entries.front().staffId, c.by);
    }
    // The PIN sent along with the promotion must work for signing in, not just be stored.
    EXPECT_EQ(verify("3334"), waiter);

    // With a second owner the first may step down, but the last one left may not.
    const std::int64_t second = add("Oyun", "8888", StaffRole::owner, owner);
    update(owner, "Olga", std::nullopt, StaffRole::manager, true, owner);
    EXPECT_EQ(refusal<RefusedAction>([&] { update(second, "Oyun", std::nullopt, StaffRole::owner, false, second); }),
              kKeepAnOwner);
}

TEST_F(StaffServiceTest, TwoOwnersSteppingDownAtOnceLeaveOne)
{
    team();
    const std::int64_t second = add("Oyun", "8888", StaffRole::owner, owner);
    // Both calls are under way before either is awaited. If each checked the owners before the
    // other had written, both would find a second one and none would be left. The check and the
    // write therefore have to act as one step, and the call that started second is refused.
    auto first = staff.updateStaff(owner, QStringLiteral("Olga"), std::nullopt, StaffRole::manager, true, owner);
    auto other = staff.updateStaff(second, QStringLiteral("Oyun"), std::nullopt, StaffRole::manager, true, second);
    test::runTask(std::move(first));
    EXPECT_EQ(refusal<RefusedAction>([&] { test::runTask(std::move(other)); }), kKeepAnOwner);
    EXPECT_EQ(row(second).role, QStringLiteral("owner"));
}

TEST_F(StaffServiceTest, ChangingAMissingMemberLogsItsNumber)
{
    team();
    // No row has this id, so there is no name to log and the entry gets the number. The call is
    // not refused.
    update(999, "Ghost", std::nullopt, StaffRole::waiter, true, owner);
    EXPECT_EQ(logged(QStringLiteral("staff_changed")).front().details, QStringLiteral("#999"));
}

TEST_F(StaffServiceTest, PinsKeepTheRuleAndStayUniqueAmongActiveMembers)
{
    EXPECT_EQ(refusal<std::invalid_argument>([&] { add("Olga", "12a4", StaffRole::owner); }), kBadPin);
    EXPECT_EQ(salt(), std::nullopt) << "a refused add stores nothing, not even the salt";
    team();
    // One is too short, one too long and one has a letter in it. The last is made of Arabic-Indic
    // digits, which Unicode counts as digits but this rule does not.
    for (const char* bad : {"123", "1234567", "12a4", "١٢٣٤"})
        EXPECT_EQ(refusal<std::invalid_argument>([&] { add("Nia", bad, StaffRole::waiter, owner); }), kBadPin) << bad;
    EXPECT_EQ(refusal<std::invalid_argument>([&] { add("Nia", "2222", StaffRole::waiter, owner); }), kPinTaken);
    EXPECT_EQ(refusal<std::invalid_argument>([&] { update(waiter, "Wes", "1111", StaffRole::waiter, true, owner); }),
              kPinTaken);
    EXPECT_EQ(refusal<std::invalid_argument>([&] { update(waiter, "Wes", "33", StaffRole::waiter, true, owner); }),
              kBadPin);
    update(waiter, "Wes", "3333", StaffRole::waiter, true, owner); // its own PIN again

    // Rita left: her PIN may go to someone else, and then she comes back only with a new one.
    const std::int64_t nia = add("Nia", "4444", StaffRole::waiter, owner);
    EXPECT_EQ(row(nia).pinHash, row(retired).pinHash) << "same PIN, same salt, same hash";
    // Rita's row still holds the hash of 4444, which Nia now uses. Bringing her back unchanged
    // would leave two active members with one PIN, and a sign-in could not tell them apart.
    EXPECT_EQ(refusal<std::invalid_argument>([&] { update(retired, "Rita", std::nullopt, StaffRole::manager, true, owner); }),
              kPinTaken);
    EXPECT_FALSE(row(retired).active);
    update(retired, "Rita", "4445", StaffRole::manager, true, owner);
    EXPECT_EQ(verify("4445"), retired);
    EXPECT_EQ(verify("4444"), nia);
}

TEST_F(StaffServiceTest, SaltIsMadeOnceAndHashesNameTheirScheme)
{
    const std::int64_t olga = add("Olga", "1111", StaffRole::owner);
    const auto first = salt();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), 24);
    add("Mona", "2222", StaffRole::manager, olga);
    // The second add must reuse the salt, because a new one would make Olga's stored hash
    // impossible to match.
    EXPECT_EQ(salt(), first);
    // The scheme and the number of rounds stand in front of the hash, so a hash made in another
    // way can be recognised later.
    for (const StaffRow& r : rows())
        EXPECT_TRUE(r.pinHash.startsWith(QStringLiteral("pbkdf2-sha256$2$"))) << r.pinHash.toStdString();
}

TEST_F(StaffServiceTest, OlderHashesAreAcceptedAndReplacedAtTheNextSignIn)
{
    // A salt fixed in advance lets the expected hashes be written out as text.
    const QString saltText = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA==");
    // What the row for PIN 1234 must hold once its owner has signed in.
    const QString current = QStringLiteral("pbkdf2-sha256$2$a418ca82bfe658805a61b854793ca2969090a127e63e016268fb5d9ba773d985");
    const auto [legacy, olderCount] = test::runTask(db.run([saltText](Connection& c) {
        // Salt and members go straight into the tables, since adding them through the service
        // would store hashes in the current form.
        insertRow(c, SettingsCompanion().set<&SettingRow::key>(QStringLiteral("pinSalt")).set<&SettingRow::value>(saltText));
        const auto member = [&](const char* name, const QString& hash) {
            return insertRow(c, StaffCompanion()
                                    .set<&StaffRow::name>(QString::fromLatin1(name))
                                    .set<&StaffRow::pinHash>(hash)
                                    .set<&StaffRow::role>(QStringLiteral("owner")));
        };
        // SHA-256 of "salt:1234", and PBKDF2 of "5678" with 3 rounds.
        return std::pair(member("Bat", QStringLiteral("e956ad67d5622790844ee21067246de1e5701cd87aa800e270af48fc3002c276")),
                         member("Dulam", PinCheck(QStringLiteral("5678"), saltText, 3).hash()));
    }));
    // The current hash of 1234 differs from the stored older one, so the clash only shows if the
    // new PIN is also tried against the older form.
    EXPECT_EQ(refusal<std::invalid_argument>([&] { add("Nia", "1234", StaffRole::waiter, legacy); }), kPinTaken);

    EXPECT_EQ(verify("1234"), legacy);
    EXPECT_EQ(row(legacy).pinHash, current);
    // The second sign-in runs against the replaced hash and must find the same member.
    EXPECT_EQ(verify("1234"), legacy);
    EXPECT_EQ(verify("5678"), olderCount);
    // This hash already had the current scheme but was made with 3 rounds, so a different count
    // alone is enough to have it replaced.
    EXPECT_TRUE(row(olderCount).pinHash.startsWith(QStringLiteral("pbkdf2-sha256$2$")));
}

TEST_F(StaffServiceTest, AReturningMembersPinIsTakenWhateverTheFormOfEitherHash)
{
    const QString saltText = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA==");
    // Builds the older form: one SHA-256 over the salt, a colon and the PIN, written as hex.
    const auto legacyHash = [&](const char* pin) {
        return QString::fromLatin1(QCryptographicHash::hash((saltText + u':' + QLatin1String(pin)).toUtf8(),
                                                            QCryptographicHash::Sha256).toHex());
    };
    const auto [olga, sam] = test::runTask(db.run([saltText, samHash = legacyHash("056789")](Connection& c) {
        insertRow(c, SettingsCompanion().set<&SettingRow::key>(QStringLiteral("pinSalt")).set<&SettingRow::value>(saltText));
        const auto member = [&](const char* name, const QString& hash, const char* role, bool active) {
            return insertRow(c, StaffCompanion()
                                    .set<&StaffRow::name>(QString::fromLatin1(name))
                                    .set<&StaffRow::pinHash>(hash)
                                    .set<&StaffRow::role>(QString::fromLatin1(role))
                                    .set<&StaffRow::active>(active));
        };
        // Olga is active with a current hash, so she can act below. Sam starts inactive with an
        // older one.
        return std::pair(member("Olga", PinCheck(QStringLiteral("1111"), saltText, kFastIterations).hash(), "owner", true),
                         member("Sam", samHash, "waiter", false));
    }));
    // Sam left before PINs were derived; his PIN went to Nia, stored in the current form.
    const std::int64_t nia = add("Nia", "056789", StaffRole::waiter, olga);
    // No PIN is given here and the two stored hashes of 056789 differ as text. Comparing the texts
    // would miss the clash and let Sam back in beside Nia.
    EXPECT_EQ(refusal<std::invalid_argument>([&] { update(sam, "Sam", std::nullopt, StaffRole::waiter, true, olga); }),
              kPinTaken);
    EXPECT_FALSE(row(sam).active);

    // The other way round: Nia leaves, Sam comes back with his old hash, and Nia cannot.
    update(nia, "Nia", std::nullopt, StaffRole::waiter, false, olga);
    update(sam, "Sam", std::nullopt, StaffRole::waiter, true, olga);
    EXPECT_EQ(refusal<std::invalid_argument>([&] { update(nia, "Nia", std::nullopt, StaffRole::waiter, true, olga); }),
              kPinTaken);
    // Sam is now the one active member with this PIN, and his older hash still lets him in.
    EXPECT_EQ(verify("056789"), sam);
}

TEST_F(StaffServiceTest, WrongPinsLockThePadAndARightOneResetsIt)
{
    team();
    activity.setCurrentStaffId(manager);
    EXPECT_EQ(verify("4444"), std::nullopt) << "an inactive member cannot sign in";
    // Rita's PIN was the first failure, and these four make it five. The two malformed PINs count
    // and are logged like the wrong ones.
    for (const char* wrong : {"12a4", "1234567", "9999", "0000"})
        EXPECT_EQ(verify(wrong), std::nullopt);
    EXPECT_EQ(staff.pinLockedFor(), seconds(30));
    EXPECT_EQ(verify("1111"), std::nullopt) << "locked, even for the right PIN";
    EXPECT_EQ(logged(QStringLiteral("login_failed")).size(), 5u) << "a check while locked is not counted";
    EXPECT_EQ(logged(QStringLiteral("login_failed")).front().staffId, manager);

    // The lock must be over at exactly 30 seconds. If the first check below were still turned
    // away, only four would count and the pad would not lock again.
    now = now.addSecs(30);
    for (int i = 0; i < 5; ++i)
        verify("9999");
    EXPECT_EQ(staff.pinLockedFor(), seconds(60));
    now = now.addSecs(60);
    // Signing in also takes the steps back to the start, so the next five failures lock for 30
    // seconds and not for 120.
    EXPECT_EQ(verify("1111"), owner);
    for (int i = 0; i < 5; ++i)
        verify("9999");
    EXPECT_EQ(staff.pinLockedFor(), seconds(30));
}

TEST_F(StaffServiceTest, ChecksSentAtOnceAllCountTowardTheLockout)
{
    team();
    // All six checks are started before the first is awaited. If the last one, with Olga's right
    // PIN, looked at the lock before the five failures were counted, it would get through.
    std::vector<QCoro::Task<std::optional<StaffRow>>> checks;
    for (const char* pin : {"9999", "9998", "9997", "9996", "9995", "1111"})
        checks.push_back(staff.verifyPin(QString::fromUtf8(pin)));
    for (auto& check : checks)
        EXPECT_EQ(test::runTask(std::move(check)), std::nullopt);
    EXPECT_EQ(staff.pinLockedFor(), seconds(30)) << "the right PIN came after the fifth failure";
    // The sixth check met the lock, so it adds no entry.
    EXPECT_EQ(logged(QStringLiteral("login_failed")).size(), 5u);
}

TEST_F(StaffServiceTest, WatchStaffListsEveryMemberByName)
{
    team();
    std::vector<QStringList> seen;
    auto watching = staff.watchStaff().listen([&](const std::vector<StaffRow>& list) {
        QStringList names;
        for (const StaffRow& r : list)
            names.push_back(r.name);
        seen.push_back(names);
    });
    // The first list must be in before the rename, or the old order might never be seen.
    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 1; }));
    // The order is by name, not by id, and Rita is listed although she is inactive.
    EXPECT_EQ(seen[0], QStringList({"Mona", "Olga", "Rita", "Wes"}));
    // The new name moves this member from the end of the list to the front.
    update(waiter, "Ani", std::nullopt, StaffRole::waiter, true, owner);
    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen[1], QStringList({"Ani", "Mona", "Olga", "Rita"}));
}

TEST(StaffRole, ParsesStoredNamesAndReadsAnythingElseAsWaiter)
{
    // Only the exact lower-case names count. Another case, an unknown role or an empty text gives
    // a waiter, the role that may not manage staff, so a damaged value never grants more rights.
    const std::pair<const char*, StaffRole> cases[] = {
        {"owner", StaffRole::owner}, {"manager", StaffRole::manager}, {"waiter", StaffRole::waiter},
        {"Owner", StaffRole::waiter}, {"chef", StaffRole::waiter},     {"", StaffRole::waiter},
    };
    for (const auto& [name, role] : cases)
        EXPECT_EQ(parseStaffRole(QString::fromLatin1(name)), role) << name;
    EXPECT_EQ(staffRoleName(StaffRole::manager), QStringLiteral("manager"));
}

} // namespace
} // namespace ostrel
