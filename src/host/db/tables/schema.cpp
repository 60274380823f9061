#include "host/db/tables/schema.h"

#include "core/json.h"
#include "core/models/settings.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/guest_tables.h"
#include "host/db/tables/menu_tables.h"
#include "host/db/tables/option_tables.h"
#include "host/db/tables/payments_table.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/db/tables/visit_tables.h"

#include <map>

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

namespace {

template <typename Row>
void readAs(const ResultRow& row)
{
    (void)tableOf<Row>().map(row);
}

// Every phone's menu is built on the restaurant settings, read as the settings service reads them.
void readSetting(const ResultRow& row)
{
    const SettingRow setting = SettingRow::table().map(row);
    if (setting.key == QLatin1String(RestaurantSettings::kKey))
        (void)RestaurantSettings::fromJson(parseJson(utf8(setting.value)));
}

} // namespace

void readSchemaRow(const std::string& table, const ResultRow& row)
{
    using Reader = void (*)(const ResultRow&);
    static const std::map<std::string, Reader, std::less<>> readers{
        {SettingRow::table().name(), &readSetting},
        {CategoryRow::table().name(), &readAs<CategoryRow>},
        {tableOf<MenuItem>().name(), &readAs<MenuItem>},
        {ModifierGroupRow::table().name(), &readAs<ModifierGroupRow>},
        {ModifierOptionRow::table().name(), &readAs<ModifierOptionRow>},
        {ItemModifierGroupRow::table().name(), &readAs<ItemModifierGroupRow>},
        {FloorRow::table().name(), &readAs<FloorRow>},
        {DiningTableRow::table().name(), &readAs<DiningTableRow>},
        {FloorZoneRow::table().name(), &readAs<FloorZoneRow>},
        {tableOf<Visit>().name(), &readAs<Visit>},
        {OrderRow::table().name(), &readAs<OrderRow>},
        {tableOf<OrderLine>().name(), &readAs<OrderLine>},
        {ServiceRequestRow::table().name(), &readAs<ServiceRequestRow>},
        {tableOf<Payment>().name(), &readAs<Payment>},
        {StaffRow::table().name(), &readAs<StaffRow>},
        {AuditRow::table().name(), &readAs<AuditRow>},
        {ChatMessageRow::table().name(), &readAs<ChatMessageRow>},
        {GiftRow::table().name(), &readAs<GiftRow>},
        {ShiftRow::table().name(), &readAs<ShiftRow>},
    };
    if (const auto found = readers.find(table); found != readers.end())
        found->second(row);
}

void createTables(Connection& db)
{
    for (const auto* table : schemaTables())
        db.execute(table->createSql());
}

} // namespace ostrel
