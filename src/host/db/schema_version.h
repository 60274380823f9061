#pragma once

#include "host/db/sql/connection.h"

#include <QString>

#include <stdexcept>

namespace ostrel {

// The start error for a file that a newer build wrote, with "{version}" for its version.
inline constexpr const char* kNewerDataText =
    "This data was saved by a newer version of Ostrel (data version {version}). Install that version again to "
    "open it.";

// A file whose schema version is above the current one: its tables may hold what this build
// does not know, so it is neither opened nor written.
class NewerSchemaError : public std::runtime_error {
public:
    explicit NewerSchemaError(int version);
    [[nodiscard]] int version() const { return m_version; }

private:
    int m_version;
};

// The schema version stored in the file; 0 for a new, empty one.
[[nodiscard]] int storedVersion(Connection& db);

// Brings an open file to the current schema version: creation for a new file in one
// transaction, the upgrade steps for an older one, then the per-open statements. The version
// is written last, so a failure part way leaves it as it was and the next open starts over.
// A newer file is refused with NewerSchemaError before anything is written.
void bringToCurrentVersion(Connection& db, const QString& firstFloorName);

} // namespace ostrel
