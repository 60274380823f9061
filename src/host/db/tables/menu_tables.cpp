#include "host/db/tables/menu_tables.h"

namespace ostrel {

const Table<CategoryRow>& CategoryRow::table()
{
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

const Table<ItemRow>& ItemRow::table()
{
    // pairs_with is a plain list: a deleted dish stays in the lists of others.
    static const Table<ItemRow> table({"items", QStringLiteral("ItemRow")},
                                      autoIdColumn(&ItemRow::id),
                                      column("category_id", &ItemRow::categoryId).constraint("REFERENCES categories (id)"),
                                      column("name", &ItemRow::name),
                                      column("description", &ItemRow::description).defaultsTo(LText()),
                                      column("price", &ItemRow::price),
                                      column("image_id", &ItemRow::imageId),
                                      column("tags", &ItemRow::tags).defaultsTo({}),
                                      column("sold_out", &ItemRow::soldOut).defaultsTo(false),
                                      column("visible", &ItemRow::visible).defaultsTo(true),
                                      column("sort", &ItemRow::sort).defaultsTo(0),
                                      column("allergens", &ItemRow::allergens).defaultsTo({}),
                                      column("allergens_checked", &ItemRow::allergensChecked).defaultsTo(false),
                                      column("spice_level", &ItemRow::spiceLevel).defaultsTo(0),
                                      column("calories", &ItemRow::calories),
                                      column("prep_minutes", &ItemRow::prepMinutes),
                                      column("stock", &ItemRow::stock),
                                      column("pairs_with", &ItemRow::pairsWith).defaultsTo({}),
                                      column("available_days", &ItemRow::availableDays).defaultsTo({}),
                                      column("special_date", &ItemRow::specialDate),
                                      column("off_date", &ItemRow::offDate));
    return table;
}

} // namespace ostrel
