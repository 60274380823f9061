// Gathering change reports until a view reads again.
#include "host/db/changes_since.h"

namespace ostrel {

void ChangesSince::add(const TableChanges& more)
{
    changes.tables.insert(more.tables.begin(), more.tables.end());
    changes.written.unlisted.insert(more.written.unlisted.begin(), more.written.unlisted.end());
    for (const auto& [table, rowids] : more.written.rows)
        for (const std::int64_t rowid : rowids)
            changes.written.note(table, rowid);
}

const std::set<std::int64_t>* ChangesSince::rows(const TableInfo& table) const
{
    static const std::set<std::int64_t> none;
    if (everything || changes.written.unlisted.contains(table.name()))
        return nullptr;
    const auto found = changes.written.rows.find(table.name());
    if (found != changes.written.rows.end())
        return &found->second;
    // Named without a row: written by a way the rows are not heard from, so read it whole.
    return changes.tables.contains(table.name()) ? nullptr : &none;
}

bool ChangesSince::untouched(const TableInfo& table) const
{
    const auto* written = rows(table);
    return written && written->empty();
}

} // namespace ostrel
