#pragma once

#include <cstdint>

namespace ostrel {

// What the floor editor has selected: a table by its id (negative while not yet stored) or a
// zone by its index in the draft. A table and a zone with the same number are different.
struct FloorSelection {
    enum class Kind { table, zone };

    Kind kind = Kind::table;
    std::int64_t number = 0;

    [[nodiscard]] static FloorSelection table(std::int64_t id) { return {Kind::table, id}; }
    [[nodiscard]] static FloorSelection zone(std::int64_t index) { return {Kind::zone, index}; }
    [[nodiscard]] bool isTable() const { return kind == Kind::table; }
    // A table hashes as its id, a zone as the complement of its index, so the two never meet.
    [[nodiscard]] std::int64_t hash() const { return kind == Kind::table ? number : ~number; }

    friend bool operator==(const FloorSelection&, const FloorSelection&) = default;
};

} // namespace ostrel
