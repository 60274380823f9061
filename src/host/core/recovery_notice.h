#pragma once

#include "host/db/recovery.h"

#include <QString>

#include <optional>

namespace ostrel {

// Whether staff are told of a recovery: indexes rebuilt in place lost nothing, and a sound file
// whose log lost nothing has nothing to tell.
[[nodiscard]] bool toldToStaff(const Recovery& recovery);

// The notice of a start that put data back, or that could not put back the backup staff chose.
// Made once per opened core from what the start found, handed to the screens once; its note
// stays on disk, to show again at the next start, until the screens have shown it.
class RecoveryNotice {
public:
    // Nothing to tell.
    RecoveryNotice() = default;
    // This start's own recovery, else the note an earlier start left in `data`.
    RecoveryNotice(QString data, std::optional<Recovery> recovered, bool restoreFailed);

    [[nodiscard]] const std::optional<Recovery>& recovery() const { return m_recovery; }
    [[nodiscard]] bool restoreFailed() const { return m_restoreFailed; }
    // Whether the screens have been handed it, even when it told nothing.
    [[nodiscard]] bool shown() const { return m_shown; }
    [[nodiscard]] bool tellsAnything() const;

    // The screens' first call for this core says whether to show it; later calls, a rebuild's,
    // say no. A note that tells nothing goes here, as nothing would show and clear it.
    [[nodiscard]] bool take();
    // Once the screens have shown it: deletes the note. A failure is ignored, so the note shows
    // again at the next start.
    void clear();

private:
    QString m_data;
    std::optional<Recovery> m_recovery;
    bool m_restoreFailed = false;
    bool m_shown = false;
};

} // namespace ostrel
