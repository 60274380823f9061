// The start-up notice's life: what it tells, its one showing per core and its note's deletion.
#include "host/core/recovery_notice.h"

namespace ostrel {

bool toldToStaff(const Recovery& recovery)
{
    return recovery.droppedFrames > 0 || !(recovery.repaired || recovery.intact);
}

RecoveryNotice::RecoveryNotice(QString data, std::optional<Recovery> recovered, bool restoreFailed)
    : m_data(std::move(data)),
      m_recovery(recovered ? std::move(recovered) : recoveryNote(m_data)),
      m_restoreFailed(restoreFailed)
{
}

bool RecoveryNotice::tellsAnything() const
{
    return m_restoreFailed || (m_recovery && toldToStaff(*m_recovery));
}

bool RecoveryNotice::take()
{
    if (m_shown)
        return false;
    m_shown = true;
    if (m_recovery && !toldToStaff(*m_recovery))
        clear();
    return tellsAnything();
}

void RecoveryNotice::clear()
{
    if (!m_shown || m_data.isEmpty())
        return;
    try {
        clearRecoveryNote(m_data);
    } catch (...) {
        // The note stays and shows again at the next start.
    }
}

} // namespace ostrel
