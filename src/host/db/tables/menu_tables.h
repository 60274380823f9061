#pragma once

#include "core/i18n.h"
#include "host/db/sql/companion.h"
#include "host/db/sql/row_record.h"
#include "host/db/sql/table.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

struct CategoryRow : RowRecord<CategoryRow> {
    std::int64_t id = 0;
    LText name;
    std::int64_t sort = 0;
    bool visible = true;
    std::optional<std::int64_t> availableFrom;
    std::optional<std::int64_t> availableTo;
    std::vector<std::int64_t> availableDays;

    [[nodiscard]] static const Table<CategoryRow>& table();
};
using CategoriesCompanion = Companion<CategoryRow>;

// A dish.
struct ItemRow : RowRecord<ItemRow> {
    std::int64_t id = 0;
    std::int64_t categoryId = 0;
    LText name;
    LText description;
    std::int64_t price = 0;
    std::optional<QString> imageId;
    QStringList tags;
    bool soldOut = false;
    bool visible = true;
    std::int64_t sort = 0;
    QStringList allergens;
    bool allergensChecked = false;
    std::int64_t spiceLevel = 0;
    std::optional<std::int64_t> calories;
    std::optional<std::int64_t> prepMinutes;
    std::optional<std::int64_t> stock;
    std::vector<std::int64_t> pairsWith;
    std::vector<std::int64_t> availableDays;
    std::optional<QString> specialDate;
    std::optional<QString> offDate;

    [[nodiscard]] static const Table<ItemRow>& table();
};
using ItemsCompanion = Companion<ItemRow>;

} // namespace ostrel
