#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace ostrel {

inline constexpr const char* kBackupNotSavedText = "The backup could not be saved: {reason}.";

// A failed backup as the screens show it: a host text and the value of its "{reason}".
struct BackupFailure {
    QString text;
    std::optional<QString> detail;

    friend bool operator==(const BackupFailure&, const BackupFailure&) = default;
};

// A refusal keeps its own text and a full disk (the system's or SQLite's "database or disk is
// full") gets the disk-full text, both without a reason; anything else is "not saved" with the system's message or the error's own.
[[nodiscard]] BackupFailure backupFailureOf(const std::exception_ptr& error);

} // namespace ostrel
