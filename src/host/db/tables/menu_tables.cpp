/*
 * Describes the tables categories and items by tying each column name to a member of the row type.
 * Each description is a function-local static, built on the first call and handed out by
 * reference, so schemaTables can keep its address and readers can hold on to it. Dishes point at
 * categories through category_id, which is why schemaTables lists categories first.
 */
#include "host/db/tables/menu_tables.h"

namespace ostrel {

const Table<CategoryRow>& CategoryRow::table()
{
    // The two bounds are optional members without a default, so a category can leave them NULL,
    // while available_days starts as an empty list. A member added to CategoryRow reaches the
    // database only once it has a column here.
    static const Table<CategoryRow> table({"categories", QStringLiteral("CategoryRow")},
                                          autoIdColumn(&CategoryRow::id),
                                          column("name", &CategoryRow::name),
                                          column("sort", &CategoryRow::sort).defaultsTo(0),
                                          column("visible", &CategoryRow::visible).defaultsTo(true),
                                          column("available_from", &CategoryRow::availableFrom),
                                          column("available_to", &CategoryRow::availableTo),
                                          column("available_days", &CategoryRow::availableDays).defaultsTo({}));
    return table;
}

// Binds the MenuItem model straight to its table, so a dish is read from the database without a
// separate row struct. category_id has no ON DELETE clause: while SQLite enforces foreign keys, a
// category that still has dishes cannot be deleted. allergens starts as an empty list and
// allergens_checked as false, so an empty list on an unchecked dish differs from one on a checked
// dish.
template <>
const Table<MenuItem>& tableOf<MenuItem>()
{
    // pairs_with is a plain list: a deleted dish stays in the lists of others.
    static const Table<MenuItem> table({"items", QStringLiteral("MenuItem")},
                                       autoIdColumn(&MenuItem::id),
                                       column("category_id", &MenuItem::categoryId).constraint("REFERENCES categories (id)"),
                                       column("name", &MenuItem::name),
                                       column("description", &MenuItem::description).defaultsTo(LText()),
                                       column("price", &MenuItem::price),
                                       column("image_id", &MenuItem::imageId),
                                       column("tags", &MenuItem::tags).defaultsTo({}),
                                       column("sold_out", &MenuItem::soldOut).defaultsTo(false),
                                       column("visible", &MenuItem::visible).defaultsTo(true),
                                       column("sort", &MenuItem::sort).defaultsTo(0),
                                       column("allergens", &MenuItem::allergens).defaultsTo({}),
                                       column("allergens_checked", &MenuItem::allergensChecked).defaultsTo(false),
                                       column("spice_level", &MenuItem::spiceLevel).defaultsTo(0),
                                       column("calories", &MenuItem::calories),
                                       column("prep_minutes", &MenuItem::prepMinutes),
                                       column("stock", &MenuItem::stock),
                                       column("pairs_with", &MenuItem::pairsWith).defaultsTo({}),
                                       column("available_days", &MenuItem::availableDays).defaultsTo({}),
                                       column("special_date", &MenuItem::specialDate),
                                       column("off_date", &MenuItem::offDate));
    return table;
}

} // namespace ostrel
