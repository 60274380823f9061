#pragma once

#include "core/json.h"

#include <QString>

#include <cstddef>

namespace ostrel {

// The common operations of a row record, all derived from its table's description
// (`tableOf<Row>()`).
template <typename Row>
struct RowRecord {
    // One key per field, in column order; a null field is written as null.
    [[nodiscard]] Json toJson() const { return tableOf<Row>().toJson(self()); }
    // RowClass(field: value, ...)
    [[nodiscard]] QString toString() const { return tableOf<Row>().toString(self()); }
    [[nodiscard]] std::size_t hash() const { return tableOf<Row>().hash(self()); }

    friend bool operator==(const Row& a, const Row& b) { return tableOf<Row>().equal(a, b); }

private:
    [[nodiscard]] const Row& self() const { return static_cast<const Row&>(*this); }
};

} // namespace ostrel
