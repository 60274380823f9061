// The texts of the notice shown after a start that put data back.
#include "recovery_notice.h"

#include "host/ui/kit/labels.h"
#include "host/ui/texts/host_texts.h"

namespace ostrel {

// Builds the start-up notice as none, one or two alerts. A failed restore is added first and does
// not end the function, so a recovery noted at the same start still follows it. At most one alert
// tells of the recovery, its text picked from the note's error and save time. An empty list means
// there is nothing to tell.
std::vector<NoticeDialog> recoveryDialogs(const std::optional<Recovery>& note, bool restoreFailed)
{
    std::vector<NoticeDialog> dialogs;
    if (restoreFailed) {
        dialogs.push_back({hs(QStringLiteral("Backup not put back")),
                           hs(QStringLiteral("The backup you chose could not be put back: it was missing or damaged. "
                                             "Your data is as it was."))});
    }
    // Returns the list as it stands, so a failed restore is still told when nothing was recovered
    // or only indexes were rebuilt.
    if (!note || note->repaired)
        return dialogs;
    NoticeDialog recovered;
    recovered.title = note->savedAt ? hs(QStringLiteral("Data put back from a backup")) : hs(QStringLiteral("The data was damaged"));
    if (note->error) {
        recovered.body = hs(QStringLiteral("The data on this computer is damaged, probably by a power cut, and Ostrel could "
                                           "not put back a backup. Write to {email} for help."));
    } else if (!note->savedAt) {
        recovered.body = hs(QStringLiteral("The data on this computer was damaged, probably by a power cut, and there was no "
                                           "backup to put back, so Ostrel started empty. The damaged data is kept in the "
                                           "backups folder. Write to {email} for help."));
    } else {
        // This branch may read savedAt without a check, because the one before it has taken the
        // case of no save time. The time is shown in the computer's local zone.
        recovered.body = hs(QStringLiteral("The data on this computer was damaged, probably by a power cut. Ostrel put back "
                                           "the backup from {time}. Orders, payments and changes made after that are "
                                           "missing. The damaged data is kept in the backups folder."),
                            {{QStringLiteral("time"), note->savedAt->toLocalTime().toString(QString::fromLatin1(kDateTimeFormat))}});
    }
    dialogs.push_back(recovered);
    return dialogs;
}

} // namespace ostrel
