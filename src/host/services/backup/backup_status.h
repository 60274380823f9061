#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace ostrel {

// What the screens show about backups.
struct BackupStatus {
    // A backup older than this, or unsaved changes older than kUnsavedAttention, needs staff.
    static constexpr std::chrono::hours kAgeAttention{26};
    static constexpr std::chrono::hours kUnsavedAttention{3};

    // The newest backup known to have succeeded.
    std::optional<QDateTime> lastSuccess;
    // The host text of the last failure; its "{reason}" is `failureDetail`.
    std::optional<QString> failure;
    std::optional<QString> failureDetail;
    // The data changed after the newest backup.
    bool unsaved = false;
    // A check or a backup has run since the service was built.
    bool checked = false;
    // The data folder, while writes to the database fail because its disk is full.
    std::optional<QString> diskFull;

    [[nodiscard]] bool needsAttention(const QDateTime& now) const;

    friend bool operator==(const BackupStatus&, const BackupStatus&) = default;
};

} // namespace ostrel
