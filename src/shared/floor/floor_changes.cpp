// What a floor editor save writes: removed, added and renamed or re-seated tables.
#include "shared/floor/floor_changes.h"

#include "shared/floor/next_table_label.h"

#include <algorithm>
#include <unordered_map>

namespace ostrel {

// Compares two drafts of a floor and sorts the differences into tables to create, tables to edit
// and ids to archive. Stored tables are indexed by id, then one pass over the edited tables treats
// negative ids as new and looks the others up in that index. Positions are not compared here.
FloorChanges floorChanges(const FloorDraft& stored, const FloorDraft& edited)
{
    std::unordered_map<std::int64_t, const TablePlacement*> storedTables;
    for (const TablePlacement& t : stored.tables())
        storedTables.emplace(t.tableId, &t);

    // Holds the labels of all edited tables before numbering starts, so an unnamed table cannot
    // get a number that a later one in the list already uses.
    std::vector<QString> labels;
    labels.reserve(edited.tables().size());
    for (const TablePlacement& t : edited.tables())
        labels.push_back(t.label);

    FloorChanges changes;
    for (const TablePlacement& t : edited.tables()) {
        QString label = t.label.trimmed();
        if (t.tableId < 0) {
            if (label.isEmpty())
                label = nextTableLabel(labels);
            // So that the next unnamed new table takes the number after this one.
            labels.push_back(label);
            TablePlacement added = t;
            added.label = label;
            changes.added.push_back(std::move(added));
            continue;
        }
        const auto before = storedTables.find(t.tableId);
        // An id without a stored counterpart has nothing to be compared with and is passed over.
        if (before == storedTables.end())
            continue;
        TableEdit edit;
        if (!label.isEmpty() && label != before->second->label)
            edit.label = label;
        if (t.seats != before->second->seats)
            edit.seats = t.seats;
        if (edit.label || edit.seats)
            changes.changed.emplace(t.tableId, std::move(edit));
    }

    // Only stored ids can be archived; temporary ones are left out.
    std::copy_if(edited.removed().begin(), edited.removed().end(), std::back_inserter(changes.removed),
                 [](std::int64_t id) { return id >= 1; });
    std::sort(changes.removed.begin(), changes.removed.end());
    return changes;
}

} // namespace ostrel
