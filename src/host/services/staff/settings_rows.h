#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace ostrel {

class Connection;

// A settings key's row, read and written on the database worker inside a larger job.
[[nodiscard]] std::optional<QString> readSetting(Connection& db, const QString& key);
void writeSetting(Connection& db, const QString& key, const QString& value);

// The menu version: 1 when absent or not a whole number.
[[nodiscard]] std::int64_t readMenuVersion(Connection& db);
// Raises the menu version by one within the caller's job and gives the new one; announcing it
// is the caller's.
std::int64_t raiseMenuVersion(Connection& db);

} // namespace ostrel
