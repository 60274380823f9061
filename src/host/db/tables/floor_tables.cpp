/*
 * Ties the columns of the floor plan's tables to the members of their row records. Each table()
 * builds its description on the first call and then hands out the same object, so it does not
 * matter which file's initialisation asks first. The order of the columns here is their order in
 * CREATE TABLE and in the SELECT list. The tables are keyed by an auto-increment id, so their
 * naming lists no key.
 */
#include "host/db/tables/floor_tables.h"

namespace ostrel {

namespace {

// SQLite checks this when rows are written, and only where foreign keys are switched on; a NULL
// floor_id passes.
const char* const kOnFloor = "REFERENCES floors (id)";

} // namespace

const Table<FloorRow>& FloorRow::table()
{
    static const Table<FloorRow> table({"floors", QStringLiteral("FloorRow")},
                                       autoIdColumn(&FloorRow::id),
                                       column("name", &FloorRow::name),
                                       column("sort", &FloorRow::sort).defaultsTo(0));
    return table;
}

// The defaults belong to the columns, not to the record: a DiningTableRow made in code starts with
// 0 seats and position 0, while the column defaults are 4 seats and position -1, which marks a
// table as not placed yet.
const Table<DiningTableRow>& DiningTableRow::table()
{
    // joined_to is not checked: groups are kept by the floor service.
    static const Table<DiningTableRow> table({"dining_tables", QStringLiteral("DiningTableRow")},
                                             autoIdColumn(&DiningTableRow::id),
                                             column("label", &DiningTableRow::label),
                                             column("seats", &DiningTableRow::seats).defaultsTo(4),
                                             column("sort", &DiningTableRow::sort).defaultsTo(0),
                                             column("archived", &DiningTableRow::archived).defaultsTo(false),
                                             column("pos_x", &DiningTableRow::posX).defaultsTo(-1),
                                             column("pos_y", &DiningTableRow::posY).defaultsTo(-1),
                                             column("width", &DiningTableRow::width).defaultsTo(110),
                                             column("height", &DiningTableRow::height).defaultsTo(90),
                                             column("shape", &DiningTableRow::shape).defaultsTo(QStringLiteral("rect")),
                                             column("joined_to", &DiningTableRow::joinedTo),
                                             column("floor_id", &DiningTableRow::floorId).constraint(kOnFloor));
    return table;
}

// Unlike a dining table, a zone has no default for its position or size.
const Table<FloorZoneRow>& FloorZoneRow::table()
{
    static const Table<FloorZoneRow> table({"floor_zones", QStringLiteral("FloorZoneRow")},
                                           autoIdColumn(&FloorZoneRow::id),
                                           column("kind", &FloorZoneRow::kind).defaultsTo(QStringLiteral("area")),
                                           column("label", &FloorZoneRow::label).defaultsTo(QString()),
                                           column("x", &FloorZoneRow::x),
                                           column("y", &FloorZoneRow::y),
                                           column("width", &FloorZoneRow::width),
                                           column("height", &FloorZoneRow::height),
                                           column("floor_id", &FloorZoneRow::floorId).constraint(kOnFloor));
    return table;
}

} // namespace ostrel
