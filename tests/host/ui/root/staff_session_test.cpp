// Signing in and locking through the staff session, against a real host core.
#include "host_fixture.h"

#include "host/ui/root/pin_lock.h"

namespace ostrel {
namespace {

// Tests here call open() before they touch core(); host.session() can be used even earlier, which
// the lock test relies on.
class StaffSessionTest : public test::HostFixture {
protected:
    // Goes straight to the staff service. The first member is added with `by` empty; later ones
    // name the owner who adds them.
    std::int64_t addMember(const QString& name, const QString& pin, StaffRole role,
                           std::optional<std::int64_t> by = std::nullopt)
    {
        return test::runTask(core().staff.addStaff(name, pin, role, by));
    }
};

TEST_F(StaffSessionTest, LoginWritesLoginAsTheMemberAndLockWritesLockThenForgetsThem)
{
    open();
    const std::int64_t id = addMember("Saraa", "4821", StaffRole::owner);
    StaffSession& session = *host.session();

    EXPECT_FALSE(test::runTask(session.login("1111")));
    EXPECT_FALSE(session.signedIn());
    EXPECT_FALSE(entries().contains("login -"));

    EXPECT_TRUE(test::runTask(session.login("4821")));
    EXPECT_EQ(session.name(), "Saraa");
    EXPECT_EQ(core().activity.currentStaffId(), id);
    // The newest entry comes first in entries(), so first() is the one the login just wrote.
    EXPECT_EQ(entries().first(), "login " + QString::number(id));

    session.lock();
    EXPECT_FALSE(session.signedIn());
    EXPECT_EQ(core().activity.currentStaffId(), std::nullopt);
    // The lock entry still carries the member's id, while this later probe carries "-", so the id
    // is dropped only after the lock has been written.
    test::runTask(core().activity.staff("probe"));
    const QStringList after = entries();
    EXPECT_TRUE(after.contains("lock " + QString::number(id)));
    EXPECT_EQ(after.first(), "probe -") << "an entry after the lock carries nobody";
}

TEST_F(StaffSessionTest, LockWithNobodySignedInWritesNothing)
{
    host.session()->lock();
    EXPECT_FALSE(host.session()->signedIn()) << "before the core is open only the state clears";
    open();
    host.session()->lock();
    for (const QString& entry : entries())
        EXPECT_FALSE(entry.startsWith("lock")) << entry.toStdString();
}

TEST_F(StaffSessionTest, OnlyOwnersAndManagersCanManage)
{
    open();
    const std::int64_t owner = addMember("Owner", "1001", StaffRole::owner);
    addMember("Manager", "1002", StaffRole::manager, owner);
    addMember("Waiter", "1003", StaffRole::waiter, owner);
    StaffSession& session = *host.session();
    EXPECT_FALSE(session.canManage());
    // Each pass locks again, so canManage() is judged from a fresh login and not from the role
    // before it.
    for (const auto& [pin, manages] : {std::pair{"1001", true}, {"1002", true}, {"1003", false}}) {
        ASSERT_TRUE(test::runTask(session.login(pin)));
        EXPECT_EQ(session.canManage(), manages) << pin;
        session.lock();
    }
}

TEST_F(StaffSessionTest, TheFifthWrongPinShowsTheLockoutInsteadOfWrongPin)
{
    open();
    addMember("Saraa", "4821", StaffRole::owner);
    PinLockModel lock(host, nullptr);
    // login() returns before the PIN has been checked, so each attempt waits for busy() to clear.
    // Attempts 1 to 4 must read "Wrong PIN"; the fifth is judged after the loop, where the lockout
    // text has taken its place.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        lock.login("0000");
        ASSERT_TRUE(test::runUntil([&] { return !lock.busy(); }));
        if (attempt < 5) {
            EXPECT_EQ(lock.error(), "Wrong PIN");
        }
    }
    EXPECT_EQ(lock.error(), "Too many wrong PINs. Try again in 30 s.");
    EXPECT_TRUE(lock.locked());
    EXPECT_TRUE(lock.ticking());
}

} // namespace
} // namespace ostrel
