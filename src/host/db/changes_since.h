#pragma once

#include "host/db/database.h"
#include "host/db/sql/table.h"

#include <cstdint>
#include <set>

namespace ostrel {

// What changed since a view last read: everything before its first read.
struct ChangesSince {
    bool everything = true;
    TableChanges changes;

    [[nodiscard]] static ChangesSince none() { return {.everything = false, .changes = {}}; }

    void add(const TableChanges& more);
    // The rowids written in the table; none when it must be read whole: named by a change that
    // listed none of its rows, or everything changed.
    [[nodiscard]] const std::set<std::int64_t>* rows(const TableInfo& table) const;
    // No row of the table was written.
    [[nodiscard]] bool untouched(const TableInfo& table) const;
};

} // namespace ostrel
