#pragma once

#include "host/db/recovery.h"

#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace ostrel {

// One alert of the start-up notice.
struct NoticeDialog {
    QString title;
    QString body;

    friend bool operator==(const NoticeDialog&, const NoticeDialog&) = default;
};

// What staff are told after a start that put data back or failed to: a failed restore first,
// then the recovery with what it kept and lost. Indexes rebuilt in place lost nothing and say nothing.
[[nodiscard]] std::vector<NoticeDialog> recoveryDialogs(const std::optional<Recovery>& note, bool restoreFailed);
// The alerts as the start-up notice's QML reads them: a list of {title, body}.
[[nodiscard]] QVariantList noticeValues(const std::vector<NoticeDialog>& dialogs);

} // namespace ostrel
