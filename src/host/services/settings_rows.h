#pragma once

#include <QString>

#include <optional>

namespace ostrel {

class Connection;

// A settings key's row, read and written on the database worker inside a larger job.
[[nodiscard]] std::optional<QString> readSetting(Connection& db, const QString& key);
void writeSetting(Connection& db, const QString& key, const QString& value);

} // namespace ostrel
