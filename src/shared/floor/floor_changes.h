#pragma once

#include "shared/floor/floor_draft.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace ostrel {

// A stored table's new label and seats; a part left unchanged is absent.
struct TableEdit {
    std::optional<QString> label;
    std::optional<int> seats;

    friend bool operator==(const TableEdit&, const TableEdit&) = default;
};

// What saving a floor writes besides its layout: positions, sizes, shapes and zones go with
// the layout as a whole, moves come from the edited draft's `moved`.
struct FloorChanges {
    // Stored tables to archive, ascending.
    std::vector<std::int64_t> removed;
    // New tables to create, in draft order, under their temporary ids with their final labels.
    std::vector<TablePlacement> added;
    std::map<std::int64_t, TableEdit> changed;
};

// The changes from the stored draft to the edited one. New tables left without a name are
// numbered after the labels in use; a cleared label keeps the stored one.
[[nodiscard]] FloorChanges floorChanges(const FloorDraft& stored, const FloorDraft& edited);

} // namespace ostrel
