#pragma once

#include "host/db/sql/connection.h"
#include "host/db/sql/table.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace ostrel {

// The tables of the schema, in the order a new file creates them.
[[nodiscard]] const std::vector<const TableInfo*>& schemaTables();

// How the owner of a stored value reads it: throws as the owner's own load would when the
// value cannot be read.
using StoredValueReader = std::function<void(const QString& value)>;
// The owners of settings keys and of values their services parse (a PIN hash) give their readers
// once, before the first start check; the start check then reads those values as they do.
void readSettingAs(const std::string& key, StoredValueReader reader);
void readColumnAs(const std::string& table, const std::string& column, StoredValueReader reader);

// Reads result rows labelled with the column names as the program's own loads read rows of
// `table`, and each value that has an owner's reader as that owner reads it, throwing as they
// would on a value that does not read; a table of no row type of the schema reads anything.
[[nodiscard]] std::function<void(const ResultRow&)> schemaRowReader(const std::string& table);

// Creates every table of the schema that does not exist yet, in schema order.
void createTables(Connection& db);

} // namespace ostrel
