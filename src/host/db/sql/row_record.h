#pragma once

#include "core/json.h"

#include <QString>

#include <cstddef>

namespace ostrel {

// The common operations of a row record, all derived from its table's description
// (`Row::table()`).
template <typename Row>
struct RowRecord {
    // One key per field, in column order; a null field is written as null.
    [[nodiscard]] Json toJson() const { return Row::table().toJson(self()); }
    // RowClass(field: value, ...)
    [[nodiscard]] QString toString() const { return Row::table().toString(self()); }
    [[nodiscard]] std::size_t hash() const { return Row::table().hash(self()); }

    friend bool operator==(const Row& a, const Row& b) { return Row::table().equal(a, b); }

private:
    [[nodiscard]] const Row& self() const { return static_cast<const Row&>(*this); }
};

} // namespace ostrel
