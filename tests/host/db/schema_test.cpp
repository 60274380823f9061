#include "db_fixture.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace ostrel::test {
namespace {

// One table as it should appear in its CREATE TABLE statement. With a null key, the id column
// carries PRIMARY KEY in its own definition, and the test takes id as the only key column.
// Otherwise key is the complete constraint, with its columns quoted and separated by a comma and
// one space, because the test splits it at exactly that separator.
struct ExpectedTable {
    const char* name;
    // Full definitions in table order, each starting with the quoted column name. The strings are
    // joined into the expected statement as they are, so spacing, quotes and the order of the
    // clauses all count.
    std::vector<const char*> columns;
    const char* key; // the table constraint, when the key is not the auto-increment id
};

// The tables of the schema, in creation order, column for column.
const std::vector<ExpectedTable> kSchema{
    {"settings", {R"("key" TEXT NOT NULL)", R"("value" TEXT NOT NULL)"}, R"(PRIMARY KEY ("key"))"},
    {"categories",
     {R"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)", R"("name" TEXT NOT NULL)",
      R"("sort" INTEGER NOT NULL DEFAULT 0)", R"("visible" INTEGER NOT NULL DEFAULT 1 CHECK ("visible" IN (0, 1)))",
      R"("available_from" INTEGER NULL)", R"("available_to" INTEGER NULL)",
      R"("available_days" TEXT NOT NULL DEFAULT '[]')"},
     nullptr},
    {"items",
     {R"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)", R"("category_id" INTEGER NOT NULL REFERENCES categories (id))",
      R"("name" TEXT NOT NULL)", R"("description" TEXT NOT NULL DEFAULT '{}')", R"("price" INTEGER NOT NULL)",
      R"("image_id" TEXT NULL)", R"("tags" TEXT NOT NULL DEFAULT '[]')",
      R"("sold_out" INTEGER NOT NULL DEFAULT 0 CHECK ("sold_out" IN (0, 1)))",
      R"("visible" INTEGER NOT NULL DEFAULT 1 CHECK ("visible" IN (0, 1)))", R"("sort" INTEGER NOT NULL DEFAULT 0)",
      R"("allergens" TEXT NOT NULL DEFAULT '[]')",
      R"("allergens_checked" INTEGER NOT NULL DEFAULT 0 CHECK ("allergens_checked" IN (0, 1)))",
      R"("spice_level" INTEGER NOT NULL DEFAULT 0)", R"("calories" INTEGER NULL)", R"("prep_minutes" INTEGER NULL)",
      R"("stock" INTEGER NULL)", R"("pairs_with" TEXT NOT NULL DEFAULT '[]')",
      R"("available_days" TEXT NOT NULL DEFAULT '[]')", R"("special_date" TEXT NULL)", R"("off_date" TEXT NULL)"},
     nullptr},
    {"modifier_groups",
     {R"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)", R"("name" TEXT NOT NULL)",
      R"("min_select" INTEGER NOT NULL DEFAULT 0)", R"("max_select" INTEGER NOT NULL DEFAULT 1)",
      R"("sort" INTEGER NOT NULL DEFAULT 0)"},
     nullptr},
    {"modifier_options",
     {R"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)",
      R"("group_id" INTEGER NOT NULL REFERENCES modifier_groups (id) ON DELETE CASCADE)", R"("name" TEXT NOT NULL)",
      R"("price_delta" INTEGER NOT NULL DEFAULT 0)", R"("sort" INTEGER NOT NULL DEFAULT 0)"},
     nullptr},
    {"item_modifier_groups",
     {R"("item_id" INTEGER NOT NULL REFERENCES items (id) ON DELETE CASCADE)",
      R"("group_id" INTEGER NOT NULL REFERENCES modifier_groups (id) ON DELETE CASCADE)",
      R"("sort" INTEGER NOT NULL DEFAULT 0)"},
     R"(PRIMARY KEY ("item_id", "group_id"))"},
    {"floors",
     {R"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)", R"("name" TEXT NOT NULL)",
      R"("sort" INTEGER NOT NULL DEFAULT 0)"},
     nullptr},
    {"dining_tables",
     {R"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)", R"("label" TEXT NOT NULL)",
      R"("seats" INTEGER NOT NULL DEFAULT 4)", R"("sort" INTEGER NOT NULL DEFAULT 0)",
      R"("archived" INTEGER NOT NULL DEFAULT 0 CHECK ("archived" IN (0, 1)))", R"("pos_x" INTEGER NOT NULL DEFAULT -1)",
      R"("pos_y" INTEGER NOT NULL DEFAULT -1)", R"("width" INTEGER NOT NULL DEFAULT 110)",
      R"("height" INTEGER NOT NULL DEFAULT 90)", R"("shape" TEXT NOT NULL DEFAULT 'rect')",
      R"("joined_to" INTEGER NULL)", R"("floor_id" INTEGER NULL REFERENCES floors (id))"},
     nullptr},
    {"floor_zones",
     {R"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)", R"("kind" TEXT NOT NULL DEFAULT 'area')",
      R"("label" TEXT NOT NULL DEFAULT '')", R"("x" INTEGER NOT NULL)", R"("y" INTEGER NOT NULL)",
      R"("width" INTEGER NOT NULL)", R"("height" INTEGER NOT NULL)", R"("floor_id" INTEGER NULL REFERENCES floors (id))"},
     nullptr},
    {"visits",
     {R"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)", R"("table_id" INTEGER NOT NULL REFERENCES dining_tables (id))",
      R"("opened_at" INTEGER NOT NULL)", R"("closed_at" INTEGER NULL)", R"("guests" INTEGER NULL)",
      R"("bill_requested" INTEGER NOT NULL DEFAULT 0 CHECK ("bill_requested" IN (0, 1)))",
      R"("tip" INTEGER NOT NULL DEFAULT 0)", R"("discount_percent" INTEGER NOT NULL DEFAULT 0)",
      R"("discount_amount" INTEGER NOT NULL DEFAULT 0)", R"("discount_reason" TEXT NOT NULL DEFAULT '')",
      R"("rating" INTEGER NULL)", R"("feedback" TEXT NOT NULL DEFAULT '')", R"("moved_from" TEXT NOT NULL DEFAULT '[]')",
      R"("phones" TEXT NOT NULL DEFAULT '[]')"},
     nullptr},
    {"orders",
     {R"("id" TEXT NOT NULL)", R"("visit_id" INTEGER NOT NULL REFERENCES visits (id))",
      R"("table_id" INTEGER NOT NULL REFERENCES dining_tables (id))", R"("created_at" INTEGER NOT NULL)",
      R"("note" TEXT NOT NULL DEFAULT '')", R"("source" TEXT NOT NULL DEFAULT 'table')", R"("reject_reason" TEXT NULL)",
      R"("deliver_to" INTEGER NULL)", R"("phone" TEXT NOT NULL DEFAULT '')", R"("guest_no" INTEGER NOT NULL DEFAULT 0)",
      R"("guest_name" TEXT NOT NULL DEFAULT '')"},
     R"(PRIMARY KEY ("id"))"},
    {"order_lines",
     {R"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)",
      R"("order_id" TEXT NOT NULL REFERENCES orders (id) ON DELETE CASCADE)", R"("item_id" INTEGER NOT NULL)",
      R"("name" TEXT NOT NULL)", R"("unit_price" INTEGER NOT NULL)", R"("qty" INTEGER NOT NULL)",
      R"("modifiers" TEXT NOT NULL DEFAULT '[]')", R"("note" TEXT NOT NULL DEFAULT '')", R"("status" TEXT NOT NULL)",
      R"("free_reason" TEXT NULL)", R"("ready_at" INTEGER NULL)", R"("served_at" INTEGER NULL)"},
     nullptr},
    {"service_requests",
     {R"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)", R"("table_id" INTEGER NOT NULL REFERENCES dining_tables (id))",
      R"("visit_id" INTEGER NULL REFERENCES visits (id))", R"("type" TEXT NOT NULL)", R"("created_at" INTEGER NOT NULL)",
      R"("handled_at" INTEGER NULL)", R"("handled_by" INTEGER NULL)", R"("note" TEXT NOT NULL DEFAULT '')"},
     nullptr},
    {"payments",
     {R"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)", R"("visit_id" INTEGER NOT NULL REFERENCES visits (id))",
      R"("method" TEXT NOT NULL)", R"("amount" INTEGER NOT NULL)", R"("created_at" INTEGER NOT NULL)",
      R"("staff_id" INTEGER NULL)", R"("guest_no" INTEGER NULL)", R"("settled_items" INTEGER NULL)",
      R"("voided_at" INTEGER NULL)", R"("void_reason" TEXT NOT NULL DEFAULT '')", R"("voided_by" INTEGER NULL)"},
     nullptr},
    {"staff",
     {R"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)", R"("name" TEXT NOT NULL)", R"("pin_hash" TEXT NOT NULL)",
      R"("role" TEXT NOT NULL DEFAULT 'waiter')", R"("active" INTEGER NOT NULL DEFAULT 1 CHECK ("active" IN (0, 1)))"},
     nullptr},
    {"audit_log",
     {R"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)", R"("staff_id" INTEGER NULL)", R"("action" TEXT NOT NULL)",
      R"("details" TEXT NOT NULL DEFAULT '')", R"("table_label" TEXT NOT NULL DEFAULT '')",
      R"("by_guest" INTEGER NOT NULL DEFAULT 0 CHECK ("by_guest" IN (0, 1)))", R"("source" TEXT NOT NULL DEFAULT '')",
      R"("created_at" INTEGER NOT NULL)"},
     nullptr},
    {"chat_messages",
     {R"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)", R"("from_table_id" INTEGER NOT NULL)",
      R"("to_table_id" INTEGER NULL)", R"("body" TEXT NOT NULL)", R"("created_at" INTEGER NOT NULL)",
      R"("deleted_at" INTEGER NULL)", R"("reported" INTEGER NOT NULL DEFAULT 0 CHECK ("reported" IN (0, 1)))",
      R"("staff_thread" INTEGER NOT NULL DEFAULT 0 CHECK ("staff_thread" IN (0, 1)))",
      R"("from_staff" INTEGER NOT NULL DEFAULT 0 CHECK ("from_staff" IN (0, 1)))", R"("staff_id" INTEGER NULL)",
      R"("seen_at" INTEGER NULL)", R"("sticker" TEXT NOT NULL DEFAULT '')"},
     nullptr},
    {"gifts",
     {R"("id" TEXT NOT NULL)", R"("from_table_id" INTEGER NOT NULL)", R"("to_table_id" INTEGER NOT NULL)",
      R"("message" TEXT NOT NULL DEFAULT '')", R"("line" TEXT NOT NULL)", R"("item_name" TEXT NOT NULL)",
      R"("option_names" TEXT NOT NULL DEFAULT '[]')", R"("qty" INTEGER NOT NULL)", R"("total" INTEGER NOT NULL)",
      R"("status" TEXT NOT NULL)", R"("order_id" TEXT NULL)", R"("created_at" INTEGER NOT NULL)",
      R"("responded_at" INTEGER NULL)"},
     R"(PRIMARY KEY ("id"))"},
    {"shifts",
     {R"("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)", R"("staff_id" INTEGER NOT NULL)",
      R"("started_at" INTEGER NOT NULL)", R"("ended_at" INTEGER NULL)"},
     nullptr},
};

// One row of PRAGMA table_info: name|type|notnull|default|pk.
QString infoOf(const char* definition, int keyPosition)
{
    // Captures name, type, nullability and, if there is one, the default. The default ends at the
    // first space, which cuts off a CHECK that follows it but would also cut a default that
    // contains a space. Quotes around a text default stay, as table_info reports them too.
    static const QRegularExpression parts(QStringLiteral(R"re(^"(\w+)" (\w+) (NOT NULL|NULL)(?: DEFAULT (\S+))?)re"));
    const auto m = parts.match(QString::fromUtf8(definition));
    // For example, "sort" INTEGER NOT NULL DEFAULT 0 outside the key gives sort|INTEGER|1|0|0. An
    // id column without a default gives id|INTEGER|1||1, because a group that did not take part in
    // the match is captured as an empty string.
    return QStringList{m.captured(1), m.captured(2), m.captured(3) == QStringLiteral("NOT NULL") ? QStringLiteral("1") : QStringLiteral("0"),
                       m.captured(4), QString::number(keyPosition)}
        .join(u'|');
}

// The tests query db without creating anything first, so the fixture has to supply it with tables
// and indexes already in place.
class SchemaTest : public DbTest {};

TEST_F(SchemaTest, TablesAreCreatedColumnForColumn)
{
    std::vector<std::string> created;
    // Ordering by rowid gives the order of creation, which is also the order of kSchema. SQLite
    // adds sqlite_sequence by itself for AUTOINCREMENT columns, so it is left out here.
    db.query("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' ORDER BY rowid", {},
             [&](const ResultRow& r) { created.emplace_back(r.utf8(0)); });
    // An assertion that stops the test, because the loop below uses the same index for both lists
    // and would read past the end of a shorter created.
    ASSERT_EQ(created.size(), kSchema.size());

    for (std::size_t t = 0; t < kSchema.size(); ++t) {
        const ExpectedTable& expected = kSchema[t];
        // Adds the table name to each failure inside this pass of the loop, as the checks
        // themselves do not all show it.
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(created[t], expected.name);

        std::string definitions;
        for (const auto* column : expected.columns)
            definitions += (definitions.empty() ? "" : ", ") + std::string(column);
        // The constraint follows the last column, so settings ends in "value" TEXT NOT NULL,
        // PRIMARY KEY ("key").
        if (expected.key)
            definitions += std::string(", ") + expected.key;
        std::string stored;
        db.query("SELECT sql FROM sqlite_master WHERE name = ?", {std::string(expected.name)},
                 [&](const ResultRow& r) { stored = std::string(r.utf8(0)); });
        // SQLite keeps the text of the statement rather than rebuilding it from the parsed table,
        // so this compares the wording itself, including the CHECK and REFERENCES clauses that
        // table_info does not report.
        EXPECT_EQ(stored, "CREATE TABLE \"" + std::string(expected.name) + "\" (" + definitions + ")");

        QStringList info;
        db.query("PRAGMA table_info(\"" + std::string(expected.name) + "\")", {}, [&](const ResultRow& r) {
            info.push_back(QStringList{r.text(1), r.text(2), r.text(3), r.text(4), r.text(5)}.join(u'|'));
        });
        QStringList expectedInfo;
        for (std::size_t c = 0; c < expected.columns.size(); ++c) {
            // Splitting at the quotes leaves an empty part 0 and the column name as part 1.
            const QString name = QString::fromUtf8(expected.columns[c]).section(u'"', 1, 1);
            const QString key = QString::fromUtf8(expected.key ? expected.key : R"(PRIMARY KEY ("id"))");
            // Finds the 1-based place of the column in the key. For PRIMARY KEY ("item_id",
            // "group_id"), the text after the first bracket loses its closing bracket and is split
            // into two quoted names, so group_id is at index 1 and gets 2. A column outside the
            // key, such as sort, gives -1 and so 0, which is what table_info reports for it.
            const int keyPosition = key.section(u'(', 1).chopped(1).split(QStringLiteral(", ")).indexOf(u'"' + name + u'"') + 1;
            expectedInfo.push_back(infoOf(expected.columns[c], keyPosition));
        }
        // Joined into one text per table, so a failure shows the differing column among its
        // neighbours.
        EXPECT_EQ(info.join(u'\n').toStdString(), expectedInfo.join(u'\n').toStdString());
    }
}

TEST_F(SchemaTest, CreatingAgainChangesNothing)
{
    // The fixture has already made the schema, so both calls must accept existing tables and
    // indexes without an error and without adding anything.
    createTables(db);
    createIndexes(db);
    // The sum is 35. The 4 key indexes are the ones SQLite makes by itself for settings,
    // item_modifier_groups, orders and gifts, whose keys are text or span two columns. An INTEGER
    // PRIMARY KEY is the rowid itself and needs no index. A new table or index changes these
    // numbers.
    EXPECT_EQ(count("sqlite_master"), 19 + 11 + 4 + 1); // tables, indexes, key indexes, sqlite_sequence
}

TEST_F(SchemaTest, ElevenIndexesOnTheirColumns)
{
    QStringList indexes;
    // Indexes that SQLite makes for a key have no sql text, so this condition leaves only those
    // created by a statement.
    db.query("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY rowid", {},
             [&](const ResultRow& r) {
                 QStringList columns;
                 // Runs inside the callback of the outer query, while that one is still going
                 // through its rows. Result column 2 is the name of the indexed column, and the
                 // rows come in index order, so a swapped pair of columns would be noticed.
                 db.query("PRAGMA index_info(" + std::string(r.utf8(0)) + ")", {},
                          [&](const ResultRow& c) { columns.push_back(c.text(2)); });
                 // Gives one line per index with name, table and columns, such as
                 // visits_table_closed visits table_id,closed_at.
                 indexes.push_back(r.text(0) + u' ' + r.text(1) + u' ' + columns.join(u','));
             });
    EXPECT_EQ(indexes.join(u'\n').toStdString(), QStringList({
                           QStringLiteral("visits_one_open visits table_id"),
                           QStringLiteral("visits_closed_at visits closed_at"),
                           QStringLiteral("visits_table_closed visits table_id,closed_at"),
                           QStringLiteral("orders_visit_id orders visit_id"),
                           QStringLiteral("orders_created_at orders created_at"),
                           QStringLiteral("order_lines_order_id order_lines order_id"),
                           QStringLiteral("payments_visit_id payments visit_id"),
                           QStringLiteral("payments_created_at payments created_at"),
                           QStringLiteral("service_requests_handled_at service_requests handled_at"),
                           QStringLiteral("audit_log_created_at audit_log created_at"),
                           QStringLiteral("chat_messages_created_at chat_messages created_at"),
                       })
                                                       .join(u'\n')
                                                       .toStdString());
}

TEST(Indexes, SkipTheTablesThatDoNotExist)
{
    // A database of its own instead of the fixture's, because here one table has to be missing
    // before the indexes are created.
    Connection db(QStringLiteral(":memory:"));
    for (const auto* table : schemaTables()) {
        // payments suits this because two indexes are built on it and no other table refers to it.
        if (table->name() != "payments")
            db.execute(table->createSql());
    }
    createIndexes(db);
    std::int64_t n = 0;
    db.query("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL", {},
             [&](const ResultRow& r) { n = r.integer(0); });
    // Of the 11 indexes, payments_visit_id and payments_created_at are skipped, which leaves 9.
    // Without the condition on sql, the 4 key indexes would be counted as well, giving 13.
    EXPECT_EQ(n, 9);
}

} // namespace
} // namespace ostrel::test
