/*
 * Gathers the tables of the schema, creates them, and builds functions that check stored rows by
 * reading them. Owners first register readers for settings keys and columns in a shared, locked
 * registry. schemaRowReader then picks a maker by table name, and the maker copies the registered
 * readers into the function it returns. That function maps a row to its type and passes single
 * values to their owners' readers, so a value that does not read surfaces as an exception. A
 * reader registered later does not reach functions built earlier.
 */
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
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrel {

// Tables that others refer to come first: categories before items, dining tables before visits,
// visits before orders, orders before order_lines. A new table needs an entry here and another in
// schemaRowReader, or its rows are accepted without being read.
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

// Owners' readers by settings key, or by "table.column"; given before a start check reads them
// on a worker thread, and guarded all the same.
struct StoredValueReaders {
    using Readers = std::map<std::string, StoredValueReader, std::less<>>;

    // Guards both maps. It is held just to store or copy readers, not while a reader runs.
    std::mutex mutex;
    Readers settings;
    Readers columns;

    static StoredValueReaders& instance()
    {
        static StoredValueReaders readers;
        return readers;
    }

    // The member pointer selects which map to fill, so settings and columns share one locked path.
    // Registering the same name again replaces the earlier reader.
    void add(Readers StoredValueReaders::*to, const std::string& name, StoredValueReader reader)
    {
        const std::lock_guard lock(mutex);
        (this->*to)[name] = std::move(reader);
    }
};

using RowReader = std::function<void(const ResultRow&)>;

// Builds the check for one row type. The readers for its columns are looked up once, under names
// such as "staff.pin_hash", rather than again for each row.
template <typename Row>
RowReader readerOf()
{
    const auto& table = tableOf<Row>();
    std::vector<std::pair<std::string_view, StoredValueReader>> values;
    {
        StoredValueReaders& readers = StoredValueReaders::instance();
        const std::lock_guard lock(readers.mutex);
        for (const std::string_view column : table.columnNames())
            if (const auto found = readers.columns.find(table.name() + "." + std::string(column)); found != readers.columns.end())
                values.emplace_back(column, found->second);
    }
    // The table is captured by reference and must outlive the returned function, while the readers
    // are captured as copies so that rows are read without the lock. Mapping the whole row comes
    // first and its result is dropped, since what counts is whether it throws.
    return [&table, values](const ResultRow& row) {
        (void)table.map(row);
        for (const auto& [column, read] : values) {
            // The position is looked up by column name, so the query may return its columns in
            // another order. A NULL is skipped, as an owner's reader takes text.
            const int position = row.positionOf(column);
            if (!row.isNull(position))
                read(row.text(position));
        }
    };
}

// Every phone's menu is built on the restaurant settings, read as the settings service reads
// them; every other key as its owner reads it.
RowReader settingsReader()
{
    StoredValueReaders::Readers owners;
    {
        StoredValueReaders& readers = StoredValueReaders::instance();
        const std::lock_guard lock(readers.mutex);
        owners = readers.settings;
    }
    // The restaurant settings are parsed here without registration. The second test is not an else
    // branch, so a reader registered for that key runs as well; a key with neither passes once its
    // row has been mapped.
    return [owners](const ResultRow& row) {
        const SettingRow setting = SettingRow::table().map(row);
        if (setting.key == QLatin1String(RestaurantSettings::kKey))
            (void)RestaurantSettings::fromJson(parseJson(utf8(setting.value)));
        if (const auto found = owners.find(utf8(setting.key)); found != owners.end())
            found->second(setting.value);
    };
}

} // namespace

void readSettingAs(const std::string& key, StoredValueReader reader)
{
    StoredValueReaders::instance().add(&StoredValueReaders::settings, key, std::move(reader));
}

// Table and column are joined with a dot, so "staff" and "pin_hash" become "staff.pin_hash". A
// name that matches no column of the schema is stored without an error but is not looked up.
void readColumnAs(const std::string& table, const std::string& column, StoredValueReader reader)
{
    StoredValueReaders::instance().add(&StoredValueReaders::columns, table + "." + column, std::move(reader));
}

std::function<void(const ResultRow&)> schemaRowReader(const std::string& table)
{
    using Make = RowReader (*)();
    // The map is built once but holds makers, not finished readers. Each call to schemaRowReader
    // runs the maker again and so picks up the readers registered by then.
    static const std::map<std::string, Make, std::less<>> readers{
        {SettingRow::table().name(), &settingsReader},
        {CategoryRow::table().name(), &readerOf<CategoryRow>},
        {tableOf<MenuItem>().name(), &readerOf<MenuItem>},
        {ModifierGroupRow::table().name(), &readerOf<ModifierGroupRow>},
        {ModifierOptionRow::table().name(), &readerOf<ModifierOptionRow>},
        {ItemModifierGroupRow::table().name(), &readerOf<ItemModifierGroupRow>},
        {FloorRow::table().name(), &readerOf<FloorRow>},
        {DiningTableRow::table().name(), &readerOf<DiningTableRow>},
        {FloorZoneRow::table().name(), &readerOf<FloorZoneRow>},
        {tableOf<Visit>().name(), &readerOf<Visit>},
        {OrderRow::table().name(), &readerOf<OrderRow>},
        {tableOf<OrderLine>().name(), &readerOf<OrderLine>},
        {ServiceRequestRow::table().name(), &readerOf<ServiceRequestRow>},
        {tableOf<Payment>().name(), &readerOf<Payment>},
        {StaffRow::table().name(), &readerOf<StaffRow>},
        {AuditRow::table().name(), &readerOf<AuditRow>},
        {ChatMessageRow::table().name(), &readerOf<ChatMessageRow>},
        {GiftRow::table().name(), &readerOf<GiftRow>},
        {ShiftRow::table().name(), &readerOf<ShiftRow>},
    };
    if (const auto found = readers.find(table); found != readers.end())
        return found->second();
    return [](const ResultRow&) {};
}

void createTables(Connection& db)
{
    for (const auto* table : schemaTables())
        db.execute(table->createSql());
}

} // namespace ostrel
