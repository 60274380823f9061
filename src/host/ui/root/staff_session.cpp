// The signed-in staff member and the activity entries of signing in and locking.
#include "staff_session.h"

#include "core/async/task.h"
#include "core_access.h"
#include "host/core/host_core.h"
#include "host/services/staff_role.h"

namespace ostrel {

std::optional<std::int64_t> StaffSession::staffId() const
{
    return m_member ? std::optional(m_member->id) : std::nullopt;
}

bool StaffSession::canManage() const
{
    return m_member && parseStaffRole(m_member->role) != StaffRole::waiter;
}

QCoro::Task<bool> StaffSession::login(QString pin)
{
    auto waiting = m_cores.waitForCore();
    HostCore* core = co_await waiting;
    auto checking = core->staff.verifyPin(pin);
    const std::optional<StaffRow> member = co_await checking;
    if (!member)
        co_return false;
    m_member = member;
    core->activity.setCurrentStaffId(member->id);
    Q_EMIT changed();
    auto writing = core->activity.staff(QStringLiteral("login"));
    co_await writing;
    co_return true;
}

void StaffSession::lock()
{
    if (HostCore* core = m_cores.openCore(); core && m_member) {
        // The entry names the member, read now, before the session forgets them.
        spawn(core->activity.staff(QStringLiteral("lock"), {.by = m_member->id}));
        core->activity.setCurrentStaffId(std::nullopt);
    }
    m_member.reset();
    Q_EMIT changed();
}

} // namespace ostrel
