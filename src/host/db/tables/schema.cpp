#include "host/db/tables/schema.h"

#include "host/db/tables/floor_tables.h"
#include "host/db/tables/guest_tables.h"
#include "host/db/tables/menu_tables.h"
#include "host/db/tables/option_tables.h"
#include "host/db/tables/payments_table.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/db/tables/visit_tables.h"

namespace ostrel {

const std::vector<const TableInfo*>& schemaTables()
{
    static const std::vector<const TableInfo*> tables{
        &SettingRow::table(),
        &CategoryRow::table(),
        &tableOf<MenuItem>(),
        &ModifierGroupRow::table(),
        &ModifierOptionRow::table(),
        &ItemModifierGroupRow::table(),
        &FloorRow::table(),
        &DiningTableRow::table(),
        &FloorZoneRow::table(),
        &tableOf<Visit>(),
        &OrderRow::table(),
        &tableOf<OrderLine>(),
        &ServiceRequestRow::table(),
        &tableOf<Payment>(),
        &StaffRow::table(),
        &AuditRow::table(),
        &ChatMessageRow::table(),
        &GiftRow::table(),
        &ShiftRow::table(),
    };
    return tables;
}

void createTables(Connection& db)
{
    for (const auto* table : schemaTables())
        db.execute(table->createSql());
}

} // namespace ostrel
