/*
 * Builds database files as earlier versions left them, opens them through AppDatabase so that the
 * upgrade runs, and reads the result back with plain queries. A test goes through makeFile, open
 * and rows in that order, and everything passes through the one file at the fixture's path. Schema
 * tests hold an upgraded file against a newly created one; data tests follow floors, allergens,
 * merged visits and discounts through their conversions. Two tests make the upgrade fail and check
 * that version and contents are as before, so that it can be tried again.
 */
#include "app_db_fixture.h"

#include "core/json.h"
#include "host/db/sql/sql_error.h"
#include "host/db/tables/indexes.h"
#include "host/texts/host_texts.h"

#include <QFile>

namespace ostrel::test {
namespace {

// One statement and the version that introduced it. Statements of the same version run in the
// order in which they are listed, so a table must stand before the columns and rows that are added
// to it.
struct Change {
    int version;
    const char* sql;
};

// How the host laid out its file in earlier versions: each version's statements as that
// version ran them. Version 13 also made the indexes.
const std::vector<Change> kHistory{
    {1, "CREATE TABLE settings (key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (key))"},
    {1, "CREATE TABLE categories (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
        "sort INTEGER NOT NULL DEFAULT 0, visible INTEGER NOT NULL DEFAULT 1 CHECK (visible IN (0, 1)))"},
    {1, "CREATE TABLE items (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, category_id INTEGER NOT NULL REFERENCES "
        "categories (id), name TEXT NOT NULL, description TEXT NOT NULL DEFAULT '{}', price INTEGER NOT NULL, "
        "image_id TEXT NULL, tags TEXT NOT NULL DEFAULT '[]', sold_out INTEGER NOT NULL DEFAULT 0 CHECK (sold_out IN "
        "(0, 1)), visible INTEGER NOT NULL DEFAULT 1 CHECK (visible IN (0, 1)), sort INTEGER NOT NULL DEFAULT 0)"},
    {1, "CREATE TABLE modifier_groups (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
        "min_select INTEGER NOT NULL DEFAULT 0, max_select INTEGER NOT NULL DEFAULT 1, sort INTEGER NOT NULL DEFAULT 0)"},
    {1, "CREATE TABLE modifier_options (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, group_id INTEGER NOT NULL "
        "REFERENCES modifier_groups (id) ON DELETE CASCADE, name TEXT NOT NULL, price_delta INTEGER NOT NULL DEFAULT "
        "0, sort INTEGER NOT NULL DEFAULT 0)"},
    {1, "CREATE TABLE item_modifier_groups (item_id INTEGER NOT NULL REFERENCES items (id) ON DELETE CASCADE, "
        "group_id INTEGER NOT NULL REFERENCES modifier_groups (id) ON DELETE CASCADE, sort INTEGER NOT NULL DEFAULT 0, "
        "PRIMARY KEY (item_id, group_id))"},
    {1, "CREATE TABLE dining_tables (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, label TEXT NOT NULL, seats "
        "INTEGER NOT NULL DEFAULT 4, sort INTEGER NOT NULL DEFAULT 0, archived INTEGER NOT NULL DEFAULT 0 CHECK "
        "(archived IN (0, 1)))"},
    {1, "CREATE TABLE visits (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, table_id INTEGER NOT NULL REFERENCES "
        "dining_tables (id), opened_at INTEGER NOT NULL, closed_at INTEGER NULL, guests INTEGER NULL, bill_requested "
        "INTEGER NOT NULL DEFAULT 0 CHECK (bill_requested IN (0, 1)))"},
    {1, "CREATE TABLE orders (id TEXT NOT NULL, visit_id INTEGER NOT NULL REFERENCES visits (id), table_id INTEGER "
        "NOT NULL REFERENCES dining_tables (id), created_at INTEGER NOT NULL, note TEXT NOT NULL DEFAULT '', source "
        "TEXT NOT NULL DEFAULT 'table', reject_reason TEXT NULL, PRIMARY KEY (id))"},
    {1, "CREATE TABLE order_lines (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, order_id TEXT NOT NULL REFERENCES "
        "orders (id) ON DELETE CASCADE, item_id INTEGER NOT NULL, name TEXT NOT NULL, unit_price INTEGER NOT NULL, "
        "qty INTEGER NOT NULL, modifiers TEXT NOT NULL DEFAULT '[]', note TEXT NOT NULL DEFAULT '', status TEXT NOT "
        "NULL)"},
    {1, "CREATE TABLE service_requests (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, table_id INTEGER NOT NULL "
        "REFERENCES dining_tables (id), visit_id INTEGER NULL REFERENCES visits (id), type TEXT NOT NULL, created_at "
        "INTEGER NOT NULL, handled_at INTEGER NULL, handled_by INTEGER NULL)"},
    {1, "CREATE TABLE payments (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, visit_id INTEGER NOT NULL REFERENCES "
        "visits (id), method TEXT NOT NULL, amount INTEGER NOT NULL, created_at INTEGER NOT NULL, staff_id INTEGER "
        "NULL)"},
    {1, "CREATE TABLE staff (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, pin_hash TEXT NOT "
        "NULL, role TEXT NOT NULL DEFAULT 'waiter', active INTEGER NOT NULL DEFAULT 1 CHECK (active IN (0, 1)))"},
    {1, "CREATE TABLE audit_log (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, staff_id INTEGER NULL, action TEXT "
        "NOT NULL, details TEXT NOT NULL DEFAULT '', created_at INTEGER NOT NULL)"},
    {1, "CREATE TABLE devices (id TEXT NOT NULL PRIMARY KEY, table_id INTEGER NULL, last_seen INTEGER NOT NULL)"},
    {1, "CREATE TABLE reservations (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, table_id INTEGER NOT NULL, name "
        "TEXT NOT NULL, at INTEGER NOT NULL)"},

    {2, "ALTER TABLE dining_tables ADD COLUMN pos_x INTEGER NOT NULL DEFAULT -1"},
    {2, "ALTER TABLE dining_tables ADD COLUMN pos_y INTEGER NOT NULL DEFAULT -1"},
    {2, "ALTER TABLE dining_tables ADD COLUMN width INTEGER NOT NULL DEFAULT 110"},
    {2, "ALTER TABLE dining_tables ADD COLUMN height INTEGER NOT NULL DEFAULT 90"},
    {2, "ALTER TABLE dining_tables ADD COLUMN shape TEXT NOT NULL DEFAULT 'rect'"},
    {2, "ALTER TABLE orders ADD COLUMN deliver_to INTEGER NULL"},
    {2, "ALTER TABLE service_requests ADD COLUMN note TEXT NOT NULL DEFAULT ''"},
    {2, "ALTER TABLE items ADD COLUMN allergens TEXT NOT NULL DEFAULT '[]'"},
    {2, "ALTER TABLE items ADD COLUMN spice_level INTEGER NOT NULL DEFAULT 0"},
    {2, "ALTER TABLE items ADD COLUMN calories INTEGER NULL"},
    {2, "ALTER TABLE items ADD COLUMN prep_minutes INTEGER NULL"},
    {2, "ALTER TABLE visits ADD COLUMN tip INTEGER NOT NULL DEFAULT 0"},
    {2, "CREATE TABLE floor_zones (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL DEFAULT 'area', "
        "label TEXT NOT NULL DEFAULT '', x INTEGER NOT NULL, y INTEGER NOT NULL, width INTEGER NOT NULL, height "
        "INTEGER NOT NULL)"},
    {2, "CREATE TABLE chat_messages (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, from_table_id INTEGER NOT NULL, "
        "to_table_id INTEGER NULL, body TEXT NOT NULL, created_at INTEGER NOT NULL, deleted_at INTEGER NULL, reported "
        "INTEGER NOT NULL DEFAULT 0 CHECK (reported IN (0, 1)))"},
    {2, "CREATE TABLE gifts (id TEXT NOT NULL, from_table_id INTEGER NOT NULL, to_table_id INTEGER NOT NULL, message "
        "TEXT NOT NULL DEFAULT '', line TEXT NOT NULL, item_name TEXT NOT NULL, option_names TEXT NOT NULL DEFAULT "
        "'[]', qty INTEGER NOT NULL, total INTEGER NOT NULL, status TEXT NOT NULL, order_id TEXT NULL, created_at "
        "INTEGER NOT NULL, responded_at INTEGER NULL, PRIMARY KEY (id))"},

    {3, "ALTER TABLE audit_log ADD COLUMN table_label TEXT NOT NULL DEFAULT ''"},
    {3, "ALTER TABLE audit_log ADD COLUMN by_guest INTEGER NOT NULL DEFAULT 0 CHECK (by_guest IN (0, 1))"},
    {3, "DROP TABLE devices"},

    {4, "ALTER TABLE dining_tables ADD COLUMN joined_to INTEGER NULL"},
    {4, "ALTER TABLE visits ADD COLUMN discount_percent INTEGER NOT NULL DEFAULT 0"},
    {4, "ALTER TABLE visits ADD COLUMN discount_amount INTEGER NOT NULL DEFAULT 0"},
    {4, "ALTER TABLE visits ADD COLUMN discount_reason TEXT NOT NULL DEFAULT ''"},
    {4, "ALTER TABLE orders ADD COLUMN phone TEXT NOT NULL DEFAULT ''"},
    {4, "ALTER TABLE orders ADD COLUMN guest_no INTEGER NOT NULL DEFAULT 0"},
    {4, "ALTER TABLE orders ADD COLUMN guest_name TEXT NOT NULL DEFAULT ''"},
    {4, "ALTER TABLE order_lines ADD COLUMN free_reason TEXT NULL"},

    {5, "ALTER TABLE categories ADD COLUMN available_from INTEGER NULL"},
    {5, "ALTER TABLE categories ADD COLUMN available_to INTEGER NULL"},
    {5, "ALTER TABLE categories ADD COLUMN available_days TEXT NOT NULL DEFAULT '[]'"},
    {5, "ALTER TABLE items ADD COLUMN stock INTEGER NULL"},
    {5, "ALTER TABLE items ADD COLUMN pairs_with TEXT NOT NULL DEFAULT '[]'"},

    {6, "ALTER TABLE order_lines ADD COLUMN ready_at INTEGER NULL"},
    {6, "ALTER TABLE order_lines ADD COLUMN served_at INTEGER NULL"},
    {6, "ALTER TABLE visits ADD COLUMN rating INTEGER NULL"},
    {6, "ALTER TABLE visits ADD COLUMN feedback TEXT NOT NULL DEFAULT ''"},
    {6, "ALTER TABLE audit_log ADD COLUMN source TEXT NOT NULL DEFAULT ''"},
    {6, "CREATE TABLE shifts (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, staff_id INTEGER NOT NULL, started_at "
        "INTEGER NOT NULL, ended_at INTEGER NULL)"},

    {7, "ALTER TABLE chat_messages ADD COLUMN staff_thread INTEGER NOT NULL DEFAULT 0 CHECK (staff_thread IN (0, 1))"},
    {7, "ALTER TABLE chat_messages ADD COLUMN from_staff INTEGER NOT NULL DEFAULT 0 CHECK (from_staff IN (0, 1))"},
    {7, "ALTER TABLE chat_messages ADD COLUMN staff_id INTEGER NULL"},
    {7, "ALTER TABLE chat_messages ADD COLUMN seen_at INTEGER NULL"},
    {7, "ALTER TABLE chat_messages ADD COLUMN sticker TEXT NOT NULL DEFAULT ''"},

    {8, "ALTER TABLE items ADD COLUMN available_days TEXT NOT NULL DEFAULT '[]'"},
    {8, "ALTER TABLE items ADD COLUMN special_date TEXT NULL"},
    {8, "ALTER TABLE items ADD COLUMN off_date TEXT NULL"},

    {9, "CREATE TABLE floors (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, sort INTEGER NOT "
        "NULL DEFAULT 0)"},
    {9, "ALTER TABLE dining_tables ADD COLUMN floor_id INTEGER NULL REFERENCES floors (id)"},
    {9, "ALTER TABLE floor_zones ADD COLUMN floor_id INTEGER NULL REFERENCES floors (id)"},
    {9, "INSERT INTO floors (name) VALUES ('Main room')"},

    {10, "DROP TABLE reservations"},

    {11, "ALTER TABLE payments ADD COLUMN guest_no INTEGER NULL"},
    {11, "ALTER TABLE payments ADD COLUMN settled_items INTEGER NULL"},

    {12, "ALTER TABLE items ADD COLUMN allergens_checked INTEGER NOT NULL DEFAULT 0 CHECK (allergens_checked IN (0, 1))"},

    {14, "ALTER TABLE payments ADD COLUMN voided_at INTEGER NULL"},
    {14, "ALTER TABLE payments ADD COLUMN void_reason TEXT NOT NULL DEFAULT ''"},
    {14, "ALTER TABLE payments ADD COLUMN voided_by INTEGER NULL"},

    {15, "ALTER TABLE visits ADD COLUMN moved_from TEXT NOT NULL DEFAULT '[]'"},
    {15, "ALTER TABLE visits ADD COLUMN phones TEXT NOT NULL DEFAULT '[]'"},
};
// The history has no entry for this version, because its indexes come from indexStatements(), the
// list in use today. Files from version 13 on get that whole list, so an index on a column added
// after 13 would make the building of a version 13 file fail.
constexpr int kIndexVersion = 13;

// Table 7 has open visits 10, 12 and 15 (and the closed visit 3), table 8 open visits 20 and
// 21, table 9 one open visit among closed ones.
const std::vector<std::string> kOpenVisits{
    "INSERT INTO dining_tables (id, label) VALUES (7, 'T7'), (8, 'T8'), (9, 'T9')",
    "INSERT INTO visits (id, table_id, opened_at, closed_at, guests, bill_requested, tip, discount_percent, "
    "discount_amount, rating, feedback) VALUES "
    "(3, 7, 100, 200, 4, 1, 900, 0, 0, 5, 'Old'), "
    "(10, 7, 1000, NULL, 2, 0, 500, 5, 0, NULL, ''), "
    "(12, 7, 1001, NULL, NULL, 1, 0, 10, 0, 4, 'Lovely'), "
    "(15, 7, 1002, NULL, 3, 0, 200, 0, 50, 2, 'Slow'), "
    "(20, 8, 1000, NULL, NULL, 0, 0, 0, 0, 5, 'Great'), "
    "(21, 8, 1001, NULL, NULL, 0, 0, 10, 0, 3, 'Meh'), "
    "(30, 9, 1000, NULL, 2, 0, 0, 0, 0, NULL, ''), "
    "(31, 9, 100, 200, 1, 0, 0, 0, 0, NULL, ''), "
    "(32, 9, 300, 400, 1, 0, 0, 0, 0, NULL, '')",
    "INSERT INTO orders (id, visit_id, table_id, created_at, guest_no) VALUES "
    "('a', 10, 7, 1, 2), ('b', 10, 7, 1, 0), ('c', 12, 7, 1, 1), ('d', 12, 7, 1, 2), ('e', 15, 7, 1, 1), "
    "('f', 15, 7, 1, 0), ('g', 21, 8, 1, 0)",
    // Visit 12's subtotal is 1255: the rejected, cancelled and free lines do not count.
    "INSERT INTO order_lines (order_id, item_id, name, unit_price, qty, status, free_reason) VALUES "
    "('c', 1, '{}', 1000, 1, 'served', NULL), ('c', 1, '{}', 255, 1, 'pending', NULL), "
    "('c', 1, '{}', 999, 1, 'rejected', NULL), ('d', 1, '{}', 500, 2, 'cancelled', NULL), "
    "('d', 1, '{}', 300, 1, 'served', 'Birthday'), ('g', 1, '{}', 627, 2, 'served', NULL)",
    "INSERT INTO payments (id, visit_id, method, amount, created_at, guest_no) VALUES "
    "(1, 10, 'cash', 100, 1, 7), (2, 12, 'cash', 1000, 1, 1), (3, 12, 'card', 255, 1, NULL), "
    "(4, 15, 'cash', 100, 1, 1), (5, 15, 'cash', 100, 1, 0)",
    "INSERT INTO service_requests (id, table_id, visit_id, type, created_at) VALUES "
    "(1, 7, 12, 'waiter', 1), (2, 7, 15, 'bill', 1), (3, 8, 21, 'water', 1)",
};
// The order of the columns is the order of the fields in the expected lines, where a null reads
// "null" and an empty text leaves nothing after its bar. One test also wraps this query in another
// SELECT, so it must remain a single statement without a semicolon.
const char* const kVisitsQuery = "SELECT id, table_id, closed_at, guests, bill_requested, tip, discount_percent, "
                                 "discount_amount, rating, feedback FROM visits ORDER BY id";
// Tips 500 + 0 + 200, guests 2 + NULL + 3, visit 12's 10 % of 1255 (125.5 rounds up) plus
// visit 15's 50, and visit 12's rating and feedback, as visit 10 had none.
const char* const kMergedVisit = "10|7|null|5|1|700|5|176|4|Lovely";

// Holds the steps shared by the upgrade tests. Results are compared as lines of text with the
// fields joined by bars, which lets one comparison cover columns of different types.
class UpgradeTest : public AppDbTest {
protected:
    // A file at `version` as that version left it, with `data` written into it.
    void makeFile(int version, const std::vector<std::string>& data = {})
    {
        std::vector<std::string> statements;
        // Versions are cumulative: a file at version 3 gets the statements of 1, 2 and 3,
        // including the removal of a table that version 1 made.
        for (const Change& change : kHistory) {
            if (change.version <= version)
                statements.emplace_back(change.sql);
        }
        if (version >= kIndexVersion) {
            for (const auto statement : indexStatements())
                statements.emplace_back(statement);
        }
        // The test data follows the tables and indexes, so it may use just the columns known at
        // that version and has to satisfy the indexes from version 13 on.
        statements.insert(statements.end(), data.begin(), data.end());
        // The opening goes by this number to tell where the upgrade starts. SQLite gives a new
        // file 0, so without the statement the file would not pass for one of an earlier version.
        statements.push_back("PRAGMA user_version = " + std::to_string(version));
        // A test may build several files in turn at the same path. Tables left from the last one
        // would make the CREATE TABLE statements fail.
        QFile::remove(path);
        prepare(statements);
    }

    // Opens the file as the host does, failing as the opening fails.
    void open()
    {
        AppDatabase db(path);
        // The empty task is there to wait for the opening, upgrade included, and to bring its
        // exception back to the caller.
        runTask(db.run([](Connection&) {}));
        // Closes the database before a test inspects the file with its own queries or replaces it
        // by the next one.
        runTask(db.close());
    }

    // The rows of several queries, one after another.
    [[nodiscard]] Rows rowsOf(std::initializer_list<const char*> queries) const
    {
        // The results are joined in the order of the queries, so two calls are comparable when
        // they pass the same queries in the same order.
        Rows all;
        for (const char* query : queries) {
            const Rows part = rows(query);
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }

    // Every table's columns and foreign keys, by name, and every index with its statement.
    [[nodiscard]] Rows schema() const
    {
        // Columns are sorted by name, not by position, because ALTER TABLE adds a column at the
        // end while a new file may have it elsewhere. The index list also holds those that SQLite
        // makes itself for a text primary key, whose statement is null.
        return rowsOf({"SELECT m.name, c.name, c.type, c.\"notnull\", c.dflt_value, c.pk FROM sqlite_master m "
                       "JOIN pragma_table_info(m.name) c WHERE m.type = 'table' ORDER BY m.name, c.name",
                       "SELECT m.name, k.\"from\", k.\"table\", k.\"to\", k.on_delete FROM sqlite_master m "
                       "JOIN pragma_foreign_key_list(m.name) k WHERE m.type = 'table' ORDER BY m.name, k.\"from\"",
                       "SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' ORDER BY name"});
    }

    [[nodiscard]] Rows version() const { return rows("PRAGMA user_version"); }
};

TEST_F(UpgradeTest, EveryEarlierVersionEndsWithTheTablesColumnsAndIndexesOfANewFile)
{
    // No file has been built yet, so this creates a new one. Its schema must be read before the
    // loop, which replaces the file.
    open();
    const Rows created = schema();
    // Only the lines that differ, so that a failure names the column or index.
    const auto linesNotIn = [](const Rows& lines, const Rows& other) {
        // Each differing line is collected with a line break, so an empty string means that
        // nothing is missing. The test calls this in both directions, since one alone would not
        // notice columns or indexes that are left over.
        std::string out;
        for (const auto& line : lines) {
            if (std::find(other.begin(), other.end(), line) == other.end())
                out += line + "\n";
        }
        return out;
    };
    // Runs from version 1 up to the last one before the current. When kSchemaVersion is raised,
    // the history needs the statements of the versions below it, or makeFile would stamp a file
    // with a version whose columns it lacks.
    for (int from = 1; from < AppDatabase::kSchemaVersion; ++from) {
        SCOPED_TRACE(from);
        makeFile(from);
        open();
        EXPECT_EQ(version(), Rows{std::to_string(AppDatabase::kSchemaVersion)});
        const Rows upgraded = schema();
        EXPECT_EQ(linesNotIn(created, upgraded), "") << "missing after the upgrade";
        EXPECT_EQ(linesNotIn(upgraded, created), "") << "not in a new file";
    }
}

TEST_F(UpgradeTest, TablesAndZonesMoveOntoTheOneFirstFloor)
{
    // Version 8 is the last without floors, so neither the tables nor the zone can name one yet.
    makeFile(8, {"INSERT INTO dining_tables (label) VALUES ('T1'), ('T2')",
                 "INSERT INTO floor_zones (x, y, width, height) VALUES (0, 0, 100, 10)"});
    open();
    EXPECT_EQ(rows("SELECT id, name, sort FROM floors"), Rows{"1|" + utf8(hs(QStringLiteral("Ground floor"))) + "|0"});
    // UNION ALL keeps equal rows, so the three lines stand for two tables and one zone. A plain
    // UNION would fold them into a single 1 and hide how many rows moved.
    EXPECT_EQ(rows("SELECT floor_id FROM dining_tables UNION ALL SELECT floor_id FROM floor_zones"),
              Rows({"1", "1", "1"}));
}

TEST_F(UpgradeTest, ShellfishSplitsIntoCrustaceansAndMolluscs)
{
    // Version 11 is the last before the split. The four dishes are a plain case, one that already
    // lists molluscs, one without shellfish and one with the word in capitals.
    makeFile(11, {"INSERT INTO categories (id, name) VALUES (1, '{}')",
                  R"(INSERT INTO items (id, category_id, name, price, allergens) VALUES )"
                  R"((1, 1, '{}', 100, '["shellfish", "egg"]'), (2, 1, '{}', 100, '["molluscs","shellfish"]'), )"
                  R"((3, 1, '{}', 100, '["egg", "milk"]'), (4, 1, '{}', 100, '["SHELLFISH", "egg"]'))"});
    open();
    // The new pair takes the place of the old entry, so egg still comes last in dish 1. Dish 2
    // gains crustaceans alone, as a second molluscs would be a duplicate. Dish 4 is picked up in
    // spite of its capitals, but the entry itself is not replaced; the lost space after the comma
    // shows that the list was written again. The column for checked allergens is new and starts at
    // 0.
    EXPECT_EQ(rows("SELECT id, allergens, allergens_checked FROM items ORDER BY id"),
              Rows({R"(1|["crustaceans","molluscs","egg"]|0)",
                           R"(2|["molluscs","crustaceans"]|0)",
                           R"(3|["egg", "milk"]|0)", // not selected, so not re-encoded
                           R"(4|["SHELLFISH","egg"]|0)"}));
}

TEST_F(UpgradeTest, AllergensThatAreNotAListFailTheOpeningAndKeepTheVersion)
{
    // Dish 1 could be converted, while dish 2 holds an object that mentions shellfish, so the word
    // is found but the value is not a list.
    makeFile(11, {"INSERT INTO categories (id, name) VALUES (1, '{}')",
                  R"(INSERT INTO items (id, category_id, name, price, allergens) VALUES )"
                  R"((1, 1, '{}', 100, '["shellfish"]'), (2, 1, '{}', 100, '{"shellfish": true}'))"});
    EXPECT_THROW(open(), JsonFormatError);
    EXPECT_EQ(version(), Rows{"11"});
    // Dish 1 keeps its old text as well, although nothing is wrong with it: the failed opening
    // must not leave part of the conversion behind. With the version still at 11, the next opening
    // starts from the same point.
    EXPECT_EQ(rows("SELECT allergens FROM items WHERE id = 1"), Rows{R"(["shellfish"])"});
}

TEST_F(UpgradeTest, OpenVisitsOfATableMergeIntoTheOldest)
{
    // The data has to go into a file below version 13, because the rule of one open visit per
    // table would refuse several open visits on tables 7 and 8.
    makeFile(12, kOpenVisits);
    open();
    // The closed visits and the lone open visit 30 come out unchanged. Visit 10 keeps its own 5
    // percent, while the percentages of the visits merged into it become fixed amounts. It takes
    // over the bill request of visit 12. Where no visit has a guest count, as on table 8, the
    // result stays null and does not turn into 0.
    EXPECT_EQ(rows(kVisitsQuery), Rows({
                                      "3|7|200|4|1|900|0|0|5|Old",
                                      kMergedVisit,
                                      // 10 % of 1254 is 125.4; visit 20's rating stays.
                                      "20|8|null|null|0|0|0|125|5|Great",
                                      "30|9|null|2|0|0|0|0|null|",
                                      "31|9|200|1|0|0|0|0|null|",
                                      "32|9|400|1|0|0|0|0|null|",
                                  }));
    // Visit 12's guests shift past visit 10's highest, 2; visit 15's past the highest after
    // that merge, 4. Payments shift by the orders' figure, not their own.
    EXPECT_EQ(rows("SELECT id, visit_id, guest_no FROM orders ORDER BY id"),
              Rows({"a|10|2", "b|10|0", "c|10|3",
                           "d|10|4", "e|10|5", "f|10|0",
                           "g|20|0"}));
    // Payment 2 of guest 1 becomes guest 3, like order c, and payment 4 becomes guest 5, like
    // order e, so payments still match the orders of their guest. The 7 on payment 1 does not
    // raise the shift. A null and a 0 name no numbered guest and stay as they are.
    EXPECT_EQ(rows("SELECT id, visit_id, guest_no FROM payments ORDER BY id"),
              Rows({"1|10|7", "2|10|3", "3|10|null",
                           "4|10|5", "5|10|0"}));
    // Requests of the merged visits move to the one that remains; otherwise they would point to
    // visits that are deleted.
    EXPECT_EQ(rows("SELECT id, visit_id FROM service_requests ORDER BY id"),
              Rows({"1|10", "2|10", "3|20"}));
}

TEST_F(UpgradeTest, MergedDiscountsStopAtTheLargestAmount)
{
    // Each amount is one below the 64-bit maximum, so their sum does not fit in the column.
    makeFile(12, {"INSERT INTO dining_tables (id, label) VALUES (7, 'T7')",
                  "INSERT INTO visits (id, table_id, opened_at, discount_amount) VALUES "
                  "(10, 7, 1000, 9223372036854775806), (11, 7, 1001, 9223372036854775806)"});
    open();
    // The result stops at the maximum instead of wrapping round or turning into a real number. The
    // query has no condition, so the single line also shows that visit 11 is gone.
    EXPECT_EQ(rows("SELECT id, discount_amount FROM visits"), Rows{"10|9223372036854775807"});
}

TEST_F(UpgradeTest, AMergeThatFailsPartWayLeavesNothingHalfMergedForTheRetry)
{
    std::vector<std::string> data = kOpenVisits;
    // Visit 15 is merged after visit 12, so the trigger strikes when one merge on the table has
    // been carried out and the next is under way. That is the state in which something half done
    // could be left behind.
    data.emplace_back("CREATE TRIGGER stop_merge BEFORE DELETE ON visits WHEN old.id = 15 "
                      "BEGIN SELECT RAISE(ABORT, 'stopped'); END");
    makeFile(12, data);
    const auto contents = [&] {
        return rowsOf({kVisitsQuery, "SELECT id, visit_id, guest_no FROM orders ORDER BY id",
                       "SELECT id, visit_id, guest_no FROM payments ORDER BY id",
                       "SELECT id, visit_id FROM service_requests ORDER BY id"});
    };
    // Must be read before the opening below, as it is the state to which the failed upgrade has to
    // return.
    const Rows before = contents();

    EXPECT_THROW(open(), SqlError);
    EXPECT_EQ(version(), Rows{"12"});
    // Covers orders, payments and requests besides the visits. Had the shift of the guest numbers
    // survived, the retry would shift them a second time.
    EXPECT_EQ(contents(), before);

    // The trigger is part of the file and would stop the second attempt as well.
    prepare({"DROP TRIGGER stop_merge"});
    open();
    // The query ends in ORDER BY, so a condition cannot be appended and has to go round it. The
    // row equals that of an undisturbed upgrade: 5 guests and a tip of 700 count each visit once.
    EXPECT_EQ(rows("SELECT * FROM (" + std::string(kVisitsQuery) + ") WHERE id = 10"),
              Rows{kMergedVisit});
}

TEST_F(UpgradeTest, AFileAtVersion13OnlyGainsThePaymentColumns)
{
    // Everything here would be converted in an older file: an entry for shellfish and a table
    // without a floor. At version 13 those steps lie in the past and must not run again.
    makeFile(13, {"INSERT INTO categories (id, name) VALUES (1, '{}')",
                  R"(INSERT INTO items (id, category_id, name, price, allergens, allergens_checked) VALUES )"
                  R"((1, 1, '{}', 100, '["shellfish"]', 1))",
                  "INSERT INTO dining_tables (label) VALUES ('T1')"});
    open();
    EXPECT_EQ(rows("SELECT allergens, allergens_checked FROM items"), Rows{R"(["shellfish"]|1)"});
    EXPECT_EQ(rows("SELECT floor_id FROM dining_tables"), Rows{"null"});
    // The floor keeps the name that the history gave it in version 9. An upgrade from version 8
    // makes the floor itself and names it from the host's texts.
    EXPECT_EQ(rows("SELECT name FROM floors"), Rows{"Main room"});
    // There are no payments, so the empty result is expected. What counts is that the query runs,
    // as it would fail if one of the three columns were missing.
    EXPECT_EQ(rows("SELECT voided_at, void_reason, voided_by FROM payments"), Rows());
}

TEST_F(UpgradeTest, AVisitOfAFileAtVersion14KeepsItsRowAndHasNoMovesOrPhones)
{
    makeFile(14, {"INSERT INTO dining_tables (id, label) VALUES (7, 'T7')",
                  "INSERT INTO visits (id, table_id, opened_at) VALUES (3, 7, 100)"});
    open();
    // The two new columns show their default, an empty list, while the id, the table and the
    // missing closing time are as they were written.
    EXPECT_EQ(rows("SELECT id, table_id, closed_at, moved_from, phones FROM visits"), Rows{"3|7|null|[]|[]"});
}

} // namespace
} // namespace ostrel::test
