/*
 * Checks how a damaged live database is brought back when the host starts. The tests build a file,
 * harm chosen bytes and call recover(), which ends, depending on the harm, in rebuilt indexes, a
 * salvage of readable rows filled up from a backup, a whole backup put back, or an empty start.
 * The outcome is compared with what the file and the backup held before. After a recovery the
 * damaged file lies in the backups folder as a .sqlite.bad copy, and recovered.json repeats the
 * returned Recovery. A damaged write-ahead log is handled by keepUnreadLog before that, and by
 * takeRowsFromLog after it.
 */
#include "host/db/recovery.h"

#include "core/iso_time.h"
#include "core/json.h"
#include "host/db/database_health.h"
#include "host/db/sql/sql_error.h"
#include "host/db/tables/indexes.h"
#include "host/db/write_ahead_log.h"
#include "platform/durable_files.h"

#include "backup_fixture.h"
#include "support/page_damage.h"
#include "support/run_task.h"

#include <QtEndian>

#include <functional>
#include <map>
#include <random>
#include <set>

namespace ostrel {
namespace {

// A journal that SQLite leaves alone (it is not hot when its first byte is zero), so that it
// is still there when the damaged file is set aside.
const QByteArray kColdJournal("\0older pages", 12);

// The static helpers take a path and use a connection or file of their own that is closed when
// they return. Nothing therefore holds the live file when a test harms its bytes or calls
// recover(), and an open connection could not hide the harm behind cached pages.
class RecoveryTest : public test::BackupTest {
protected:
    const QString note = data + "/recovered.json";
    const QDateTime day = QDateTime(QDate(2025, 3, 10), QTime(9, 30));

    // A file that cannot be opened gives the same result as an empty one; exists() tells the two
    // apart.
    [[nodiscard]] static QByteArray content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The pattern ends in ".bad", so companions such as "x.sqlite.bad-journal" are left out and
    // the size of the list is the number of databases set aside.
    [[nodiscard]] QStringList damagedCopies() const { return QDir(folder).entryList({"*.sqlite.bad"}, QDir::Files); }
    std::optional<Recovery> recover() { return test::runTask(recoverIfDamaged(data)); }

    // A fresh data folder: a backup of 10 rows and a live file of 300 orders with one byte of
    // the b-tree's first leaf page inverted.
    void damagedOrders(const std::string& tree, qint64 offset)
    {
        // Removes the backups and damaged copies of an earlier round too, so one test can run
        // several cases and still count files.
        QDir(data).removeRecursively();
        QDir().mkpath(folder);
        // This backup holds no orders, so any order found after the recovery came from the live
        // file.
        makeDatabase(backupPath(1, day), 10);
        makeRestaurant(live, 300);
        invert(live, {tree, 0, offset, 1});
    }
    // The host's schema and indexes with `count` orders of two lines each, one a minute, three
    // to a visit, and a payment for each visit; with `padding` bytes of notes on each order and
    // line. Staff,
    // menu and settings are the same whatever the count.
    static void makeRestaurant(const QString& path, int count, int padding = 0)
    {
        makeDatabase(path, 0);
        {
            // A connection of its own in a block of its own: it is closed before raw opens the
            // file again.
            Connection db(path);
            createIndexes(db);
        }
        // Left unfinished on purpose: each statement adds its limit and the closing bracket. The
        // recursion adds 1 while i is below the limit, so "40)" yields 1 to 40.
        const std::string upTo = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ";
        // hex writes two digits for a byte, so zeroblob(n) gives 2n zeros, and substr cuts them to
        // n. A padding of 0 gives an empty text, not NULL.
        const std::string notes = "substr(hex(zeroblob(" + std::to_string(padding) + ")), 1, " + std::to_string(padding) + ")";
        raw(path, [&](sqlite3* db) {
            exec(db, upTo + "40) INSERT INTO staff (id, name, pin_hash, role) SELECT i, 'Staff ' || i, printf('hash-%064d', i), "
                            "CASE i WHEN 1 THEN 'owner' ELSE 'waiter' END FROM n");
            exec(db, "INSERT INTO floors (id, name) VALUES (1, 'Ground floor')");
            exec(db, upTo + "40) INSERT INTO dining_tables (id, label, floor_id) SELECT i, 'T' || i, 1 FROM n");
            exec(db, "INSERT INTO categories (id, name) VALUES (1, '{\"en\":\"Mains\"}')");
            exec(db, upTo + "60) INSERT INTO items (id, category_id, name, description, price) SELECT i, 1, "
                            "printf('{\"en\":\"Dish %d\"}', i), printf('{\"en\":\"%.80c\"}', 'd'), 1000 * i FROM n");
            exec(db, upTo + "9) INSERT INTO settings (key, value) SELECT 'key' || i, printf('%.40c', 'v') FROM n");
            // (count + 2) / 3 rounds up: 300 orders make 100 visits and 301 make 101. A visit
            // lasts 170 of the 180 seconds until the next one begins.
            exec(db, upTo + std::to_string((count + 2) / 3)
                         + ") INSERT INTO visits (id, table_id, opened_at, closed_at, guests) SELECT i, i % 40 + 1, "
                           "1741597200 + i * 180, 1741597200 + i * 180 + 170, 2 FROM n");
            // (i + 2) / 3 puts orders 1 to 3 in visit 1 and orders 4 to 6 in visit 2. The number
            // in the id is padded to five digits, so that sorting ids as text gives the order in
            // which they were taken.
            exec(db, upTo + std::to_string(count)
                         + ") INSERT INTO orders (id, visit_id, table_id, created_at, note) SELECT printf('order-%05d', i), "
                           "(i + 2) / 3, i % 40 + 1, 1741597200 + i * 60, " + notes + " FROM n");
            exec(db, upTo + std::to_string(count * 2)
                         + ") INSERT INTO order_lines (order_id, item_id, name, unit_price, qty, status, note) SELECT "
                           "printf('order-%05d', (i + 1) / 2), i % 7 + 1, '{\"en\":\"Buuz\"}', 12000, 1, 'served', "
                         + notes + " FROM n");
            // 72000 is a full visit: three orders of two lines at 12000 each. The last visit has
            // fewer orders when the count is not a multiple of three, but the payment stays the
            // same.
            exec(db, "INSERT INTO payments (visit_id, method, amount, created_at, staff_id, guest_no, settled_items) "
                     "SELECT id, 'cash', 72000, closed_at, 1, NULL, 72000 FROM visits");
        });
    }
    [[nodiscard]] static std::int64_t countOf(const QString& path, const std::string& table)
    {
        // Starts at -1, so a query that gave no row could not pass for an empty table.
        std::int64_t n = -1;
        Connection(path).query("SELECT COUNT(*) FROM " + table, {}, [&](const ResultRow& r) { n = r.integer(0); });
        return n;
    }
    [[nodiscard]] static std::int64_t ordersIn(const QString& path) { return countOf(path, "orders"); }
    // Sorted by name, so the lists from before and after a recovery can be compared whatever order
    // the indexes were built in.
    [[nodiscard]] static std::vector<std::string> indexNames(const QString& path)
    {
        std::vector<std::string> names;
        Connection(path).query("SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name", {},
                               [&](const ResultRow& r) { names.emplace_back(r.utf8(0)); });
        return names;
    }
    // Bytes of one leaf page of a b-tree, inverted as a failing disk would.
    struct Damage {
        // The name of a table or an index, as dbstat reports it.
        std::string tree;
        // 0 for the b-tree's first leaf page, 1 for the one in the middle of its leaves.
        int which;
        // Counted from the start of the page, so 0 is the byte that gives the page's type.
        qint64 offset;
        int bytes;
    };
    // Finds the page through SQLite while the file is still sound, then changes it behind SQLite's
    // back. Inverting is sure to alter each chosen byte whatever its value, which writing a fixed
    // pattern would not be. The lookup needs an SQLite built with the dbstat table.
    static void invert(const QString& path, const Damage& damage)
    {
        std::vector<qint64> leaves;
        qint64 pageSize = 0;
        {
            Connection db(path);
            // Sorted by path, the leaves run through the b-tree from left to right, so the first
            // holds the smallest keys and the last the largest.
            db.query("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path", {damage.tree},
                     [&](const ResultRow& r) { leaves.push_back(r.integer(0)); });
            db.query("PRAGMA page_size", {}, [&](const ResultRow& r) { pageSize = r.integer(0); });
        }
        ASSERT_FALSE(leaves.empty());
        const qint64 page = damage.which == 0 ? leaves.front() : leaves[leaves.size() / 2];
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Pages are numbered from 1, hence page - 1: with pages of 4096 bytes, page 3 begins at
        // byte 8192.
        file.seek((page - 1) * pageSize + damage.offset);
        QByteArray bytes = file.read(damage.bytes);
        for (char& byte : bytes)
            byte = char(~byte);
        // Reading moved the position past the bytes, so it has to go back before they are
        // overwritten.
        file.seek((page - 1) * pageSize + damage.offset);
        file.write(bytes);
    }
    // Every byte of the file made unreadable, so nothing in it can be found.
    static void damageSchema(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The file keeps its size, so it cannot be mistaken for an empty file, which without
        // backups counts as a new database.
        file.write(QByteArray(file.size(), '\xEE'));
    }
    // Adds the rows read from the damaged file and those filled in from the backup, which together
    // are what the table holds now. -1 means that there was no salvage or that it does not list
    // the table, so neither looks like a table with 0 rows.
    [[nodiscard]] static std::int64_t keptOf(const Recovery& recovery, const std::string& table)
    {
        for (const TableSalvage& t : recovery.salvaged.value_or(std::vector<TableSalvage>{}))
            if (t.table == table)
                return t.kept + t.fromBackup;
        return -1;
    }
    // Every row of a table, each as one text of all its values.
    [[nodiscard]] static std::set<std::string> rowsOf(const QString& path, const std::string& table)
    {
        // The column list is read from the table itself, so a new column is compared without a
        // change here, and two rows are equal only if all their columns are. JSON has no form for
        // blobs, so this suits tables of numbers and text.
        Connection db(path);
        std::string values;
        db.query("SELECT name FROM pragma_table_info(?)", {table}, [&](const ResultRow& r) {
            values += (values.empty() ? "" : ", ") + std::string(r.utf8(0));
        });
        std::set<std::string> rows;
        db.query("SELECT json_array(" + values + ") FROM " + table, {}, [&](const ResultRow& r) { rows.emplace(r.utf8(0)); });
        return rows;
    }
    // The values serve as indexes into kWhere in scramble, so both lists must keep the same order.
    enum class Where { firstLeaf, lastLeaf, root, interior };
    static void scramble(const QString& path, const std::string& tree, Where where)
    {
        // The root has the path "/" whether it is a leaf or not. The last condition leaves the
        // root out, so it finds a page only in a tree of at least three levels.
        static const char* const kWhere[] = {"pagetype = 'leaf' ORDER BY path LIMIT 1", "pagetype = 'leaf' ORDER BY path DESC LIMIT 1",
                                             "path = '/'", "pagetype = 'internal' AND path <> '/' LIMIT 1"};
        // Stays 0 if the tree has no such page. A case must therefore bring enough rows for the
        // page that it names.
        qint64 page = 0;
        Connection(path).query("SELECT pageno FROM dbstat WHERE name = ? AND " + std::string(kWhere[int(where)]), {tree},
                               [&](const ResultRow& r) { page = r.integer(0); });
        test::scramblePage(path, page);
    }
    // An entry names the child table and the rowid of the row without a parent, so a failed
    // comparison shows which rows they are.
    [[nodiscard]] static std::vector<std::string> foreignKeyProblems(const QString& path)
    {
        std::vector<std::string> problems;
        Connection(path).query("SELECT \"table\" || ' ' || rowid FROM pragma_foreign_key_check", {},
                               [&](const ResultRow& r) { problems.emplace_back(r.utf8(0)); });
        return problems;
    }
    // The integrity check's first line, or its error when it fails.
    [[nodiscard]] static QString firstProblem(const QString& path)
    {
        // For a sound file the check answers with the single row "ok". A badly damaged one may
        // make the query itself fail, and then the error's text takes the place of the report.
        QString problem;
        try {
            Connection(path).query("PRAGMA integrity_check", {}, [&](const ResultRow& r) {
                if (problem.isEmpty())
                    problem = r.text(0);
            });
        } catch (const SqlError& e) {
            problem = QString::fromUtf8(e.what());
        }
        return problem;
    }
};

TEST_F(RecoveryTest, HealthTestTellsDamageFromOtherErrors)
{
    makeDatabase(live, 20);
    EXPECT_TRUE(databaseIsHealthy(live));
    damage(live);
    EXPECT_FALSE(databaseIsHealthy(live));
    touch(inBackups("text.sqlite"), QByteArray(8192, 'a'));
    EXPECT_FALSE(databaseIsHealthy(inBackups("text.sqlite"))) << "not a database at all";
    EXPECT_THROW((void)databaseIsHealthy(inBackups("missing.sqlite")), SqlError);
    EXPECT_FALSE(QFileInfo::exists(inBackups("missing.sqlite"))) << "the test creates nothing";
    // A missing backup is an ordinary "no" to this question, while the health test above throws
    // for a file that it cannot open.
    EXPECT_FALSE(test::runTask(isRestorableBackup(inBackups("missing.sqlite"))));

    // Pages sound, an index short of a row: the quick check sees nothing of it.
    const QString indexed = inBackups("indexed.sqlite");
    makeDatabase(indexed, 20);
    insertBehindIndex(indexed, "CREATE INDEX t_x ON t (x)", "INSERT INTO t (x) VALUES (21)");
    EXPECT_FALSE(databaseIsHealthy(indexed));
}

TEST_F(RecoveryTest, AnEmptyFileIsDamagedWhenThereAreBackups)
{
    touch(live);
    EXPECT_EQ(recover(), std::nullopt) << "without backups it is a new database";

    makeDatabase(backupPath(1, day), 10);
    const auto recovery = recover();
    ASSERT_TRUE(recovery);
    EXPECT_EQ(recovery->backup, QFileInfo(backupPath(1, day)).fileName());
    EXPECT_EQ(rowsIn(live), 10);
    EXPECT_EQ(recoveryNote(data), recovery);
}

TEST_F(RecoveryTest, AnIndexShortOfRowsIsRebuiltGivingUpNothing)
{
    makeDatabase(backupPath(1, day), 10);
    makeDatabase(live, 50);
    insertBehindIndex(live, "CREATE INDEX t_x ON t (x)", "INSERT INTO t (x) VALUES (51)");
    // Read before recover() runs, so that the copy set aside can be compared with the damaged file
    // byte for byte.
    const QByteArray damagedBytes = content(live);

    const auto recovery = recover();
    // Nothing but repaired may be set: no backup was used, no salvage was needed and no error came
    // up.
    EXPECT_EQ(recovery, Recovery{.repaired = true});
    EXPECT_EQ(rowsIn(live), 51);
    EXPECT_TRUE(databaseIsHealthy(live));
    EXPECT_FALSE(exists(live + ".part"));
    ASSERT_EQ(damagedCopies().size(), 1);
    EXPECT_EQ(content(inBackups(damagedCopies()[0])), damagedBytes);
    EXPECT_EQ(content(note), R"({"backup":null,"savedAt":null,"repaired":true})");
    EXPECT_EQ(recoveryNote(data), recovery);
}

TEST_F(RecoveryTest, ARepairThatLeavesAGarbledRowGivesWayToTheSalvage)
{
    makeRestaurant(backupPath(1, day), 240);
    // 300 orders come with 100 visits, and there are 40 tables, so the visit 23300 and the table
    // 80 named below have no rows of their own.
    makeRestaurant(live, 300);
    // An order whose visit and table do not exist, hidden from an index, as garbled cells are:
    // building the indexes again alone would make the file pass the integrity check.
    insertBehindIndex(live, "CREATE INDEX orders_note ON orders (note)",
                      "INSERT INTO orders (id, visit_id, table_id, created_at) VALUES ('orDer-0\x01', 23300, 80, 820000000)");
    ASSERT_FALSE(databaseIsHealthy(live));

    const auto recovery = recover();
    ASSERT_TRUE(recovery && recovery->salvaged);
    EXPECT_FALSE(recovery->repaired);
    // The garbled order is gone and the real ones are complete: 300, not 301.
    EXPECT_EQ(ordersIn(live), 300);
    EXPECT_EQ(countOf(live, "order_lines"), 600);
    EXPECT_EQ(foreignKeyProblems(live), std::vector<std::string>{});
}

TEST_F(RecoveryTest, IndexesThatCannotBeRebuiltLeadToTheBackup)
{
    makeDatabase(backupPath(1, day), 10);
    makeDatabase(live, 50);
    // The table holds a 50 from makeDatabase already. A second one breaks the unique index, so
    // building it again fails and the repair has to be given up.
    insertBehindIndex(live, "CREATE UNIQUE INDEX t_x ON t (x)", "INSERT INTO t (x) VALUES (50)");

    const auto recovery = recover();
    ASSERT_TRUE(recovery);
    EXPECT_EQ(recovery->backup, QFileInfo(backupPath(1, day)).fileName());
    EXPECT_FALSE(recovery->repaired);
    EXPECT_EQ(rowsIn(live), 10);
    EXPECT_EQ(damagedCopies().size(), 1);
}

TEST_F(RecoveryTest, DamagedIndexPagesAreRebuiltKeepingEveryOrder)
{
    // Offsets in a leaf page of an index: an 8-byte header, then cell pointers of two bytes. Byte
    // 5 belongs to the start of the cell area, byte 9 to the first pointer, and byte 12 to the
    // third, since (12 - 8) / 2 = 2 counted from 0. Byte 100 is in a later pointer, and byte 2000
    // lies among the cells. SQLite reports them differently, yet the outcome must be the same,
    // because an index can be rebuilt from its table.
    const struct {
        qint64 offset;
        const char* problem;
    } cases[] = {
        {5, "free space corruption"},
        {9, "Multiple uses for byte"},
        {12, "malformed"},
        {100, "out of range"},
        {2000, "missing from index orders_created_at"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        damagedOrders("orders_created_at", c.offset);
        // Makes sure that the byte did the intended kind of harm. Otherwise a change in the page
        // layout could let a case pass while it tests something else.
        ASSERT_TRUE(firstProblem(live).contains(QString::fromLatin1(c.problem))) << firstProblem(live).toStdString();

        EXPECT_EQ(recover(), Recovery{.repaired = true});
        EXPECT_EQ(ordersIn(live), 300);
        EXPECT_TRUE(databaseIsHealthy(live));
        EXPECT_EQ(damagedCopies().size(), 1);
    }
}

TEST_F(RecoveryTest, EveryRowThatCanBeReadIsKeptWithNewIndexesAndCounted)
{
    // Offset 0 with 8 bytes ruins the whole header of an index leaf, which costs no row of the
    // table. Offset 28 with 2 bytes is a single cell pointer, number (28 - 8) / 2 = 10 counted
    // from 0, so one row is no longer named by its page. The counts of orders and lines are lower
    // limits; a salvage may do better.
    const struct {
        const char* what;
        Damage damage;
        std::int64_t orders;
        std::int64_t lines;
    } cases[] = {
        {"an index page's header", {"orders_created_at", 0, 0, 8}, 300, 600},
        {"a leaf page of orders", {"orders", 1, 28, 2}, 298, 600},
        {"a leaf page of order lines", {"order_lines", 1, 28, 2}, 300, 599},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(data).removeRecursively();
        QDir().mkpath(folder);
        makeRestaurant(backupPath(1, day), 240);
        makeRestaurant(live, 300);
        // Taken before the harm: the new file must carry the same indexes, since a missing one
        // would cost speed or uniqueness without any visible error.
        const std::vector<std::string> indexes = indexNames(live);
        invert(live, c.damage);
        const QByteArray damagedBytes = content(live);
        ASSERT_FALSE(databaseIsHealthy(live));

        const auto recovery = recover();
        ASSERT_TRUE(recovery && recovery->salvaged) << (recovery && recovery->error ? recovery->error->toStdString() : "");
        EXPECT_GE(ordersIn(live), c.orders);
        EXPECT_GE(countOf(live, "order_lines"), c.lines);
        // 300 orders make 100 visits and 100 payments. None of the harmed pages belongs to these
        // two tables, so they must come through complete.
        EXPECT_EQ(countOf(live, "visits"), 100);
        EXPECT_EQ(countOf(live, "payments"), 100);
        EXPECT_TRUE(databaseIsHealthy(live));
        EXPECT_EQ(indexNames(live), indexes);
        EXPECT_FALSE(exists(live + ".part"));
        ASSERT_EQ(damagedCopies().size(), 1);
        EXPECT_EQ(content(inBackups(damagedCopies()[0])), damagedBytes);

        // The notice is checked against the file itself, so it cannot claim more or fewer rows
        // than are really there.
        EXPECT_EQ(keptOf(*recovery, "orders"), ordersIn(live));
        EXPECT_EQ(keptOf(*recovery, "order_lines"), countOf(live, "order_lines"));
        for (const TableSalvage& table : *recovery->salvaged) {
            if (table.table == "orders") {
                // Kept, filled in and lost must add up to the 300 orders that existed, so that no
                // row goes missing without being counted. The lines below follow the same rule
                // with 600.
                EXPECT_EQ(table.kept + table.fromBackup + table.lost, 300);
            }
            if (table.table == "order_lines") {
                EXPECT_EQ(table.kept + table.fromBackup + table.lost, 600);
            }
        }
        EXPECT_EQ(recoveryNote(data), recovery);
        EXPECT_TRUE(content(note).contains(R"({"table":"orders","kept":)")) << content(note).toStdString();
    }
}

TEST_F(RecoveryTest, EveryRowThatTheFileOrTheNewestBackupHoldsOutlivesDamage)
{
    struct Page {
        std::string tree;
        Where where;
    };
    const struct {
        const char* what;
        std::vector<Page> pages;
        // Orders in the live file. The backup has 300 in each case, so with 360 the newest 60
        // orders are in the live file alone.
        int orders;
        // Bytes of note on an order and on a line. 1000 bytes on 2000 orders make trees with
        // interior pages below the root, and 6000 bytes are more than a page of 4096 holds, so a
        // line runs on into overflow pages.
        int padding;
        // Rows that neither the file nor the backup can give back: those of newer orders.
        int mayLose;
    } cases[] = {
        {"a leaf of staff", {{"staff", Where::firstLeaf}}, 360, 0, 0},
        {"a leaf of items", {{"items", Where::firstLeaf}}, 360, 0, 0},
        {"a leaf of settings", {{"settings", Where::firstLeaf}}, 360, 0, 0},
        {"an old leaf of orders", {{"orders", Where::firstLeaf}}, 360, 0, 0},
        {"an old leaf of order lines", {{"order_lines", Where::firstLeaf}}, 360, 0, 0},
        {"an old leaf of payments", {{"payments", Where::firstLeaf}}, 360, 0, 0},
        {"an old leaf of visits", {{"visits", Where::firstLeaf}}, 360, 0, 0},
        {"the newest leaf of orders", {{"orders", Where::lastLeaf}}, 360, 0, 60},
        {"the root of orders", {{"orders", Where::root}}, 360, 0, 0},
        {"the root of order lines", {{"order_lines", Where::root}}, 360, 0, 0},
        {"an interior page of orders", {{"orders", Where::interior}}, 2000, 1000, 0},
        {"an interior page of order lines", {{"order_lines", Where::interior}}, 2000, 1000, 0},
        {"a leaf of order lines that spill into overflow pages", {{"order_lines", Where::firstLeaf}}, 360, 6000, 0},
        {"page 1 past its header", {{"sqlite_schema", Where::root}}, 360, 0, 0},
        {"two pages in two tables", {{"staff", Where::firstLeaf}, {"order_lines", Where::lastLeaf}}, 360, 0, 20},
    };
    const std::vector<std::string> checked = {"staff",    "items",  "settings",    "orders", "order_lines",
                                              "payments", "visits", "dining_tables"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(data).removeRecursively();
        QDir().mkpath(folder);
        const QString backup = backupPath(1, day);
        makeRestaurant(backup, 300, c.padding);
        makeRestaurant(live, c.orders, c.padding);
        // The rows as they were before the harm, the upper limit for what a salvage may return.
        std::map<std::string, std::set<std::string>> before;
        for (const std::string& table : checked)
            before[table] = rowsOf(live, table);
        for (const Page& page : c.pages)
            scramble(live, page.tree, page.where);
        ASSERT_FALSE(databaseIsHealthy(live));

        const auto recovery = recover();
        ASSERT_TRUE(recovery && recovery->salvaged) << (recovery && recovery->error ? recovery->error->toStdString() : "");
        EXPECT_EQ(firstProblem(live), "ok");
        int lost = 0;
        for (const std::string& table : checked) {
            SCOPED_TRACE(table);
            // The result must lie between two sets: at least the backup's rows, at most those that
            // the live file held. This works because makeRestaurant builds equal rows for equal
            // numbers, so the backup's rows are a part of the live file's. std::includes needs
            // sorted ranges, which std::set provides.
            const std::set<std::string> after = rowsOf(live, table);
            const std::set<std::string> kept = rowsOf(backup, table);
            EXPECT_TRUE(std::includes(after.begin(), after.end(), kept.begin(), kept.end())) << "every row of the backup";
            EXPECT_TRUE(std::includes(before[table].begin(), before[table].end(), after.begin(), after.end()))
                << "no row that was not there";
            // No row was added, so the difference in size is the number of rows lost.
            lost += int(before[table].size() - after.size());

            const auto noted = std::find_if(recovery->salvaged->begin(), recovery->salvaged->end(),
                                            [&](const TableSalvage& t) { return t.table == table; });
            ASSERT_NE(noted, recovery->salvaged->end());
            EXPECT_EQ(noted->kept + noted->fromBackup, std::int64_t(after.size()));
            EXPECT_EQ(noted->lost, std::int64_t(before[table].size() - after.size()));
            EXPECT_EQ(noted->inBackup, std::int64_t(kept.size()));
        }
        EXPECT_LE(lost, c.mayLose);
        // When an order is lost, a line or a payment may be left without its parent, so the
        // foreign keys are held to be complete only if nothing was lost.
        if (lost == 0) {
            EXPECT_EQ(foreignKeyProblems(live), std::vector<std::string>{});
        }
        // The backup is named only if it gave at least one row. A salvage that read everything
        // from the damaged file reports none, even though a backup was at hand.
        const bool filledIn = std::any_of(recovery->salvaged->begin(), recovery->salvaged->end(),
                                          [](const TableSalvage& t) { return t.fromBackup > 0; });
        EXPECT_EQ(recovery->backup, filledIn ? std::optional(QFileInfo(backup).fileName()) : std::nullopt);
        EXPECT_EQ(recoveryNote(data), recovery);
    }
}

TEST_F(RecoveryTest, ALeafWhoseCellCountOrPointersAreDamagedKeepsEveryIntactRow)
{
    // The values serve as indexes into the list named stated below, so both must keep the same
    // order.
    enum class Harm { countHigh, countAtTheTop, countLow, oneCellNamedByAll };
    const struct {
        const char* table;
        Harm harm;
    } cases[] = {
        {"orders", Harm::countHigh},   {"payments", Harm::countHigh}, {"orders", Harm::countAtTheTop},
        {"orders", Harm::countLow},    {"payments", Harm::countLow},  {"orders", Harm::oneCellNamedByAll},
        {"payments", Harm::oneCellNamedByAll}, {"staff", Harm::countHigh},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(int(c.harm)));
        QDir(data).removeRecursively();
        QDir().mkpath(folder);
        makeDatabase(backupPath(1, day), 10); // no orders: every one kept comes from the file
        makeRestaurant(live, 300);
        const std::set<std::string> before = rowsOf(live, c.table);
        std::vector<std::pair<qint64, qint64>> leaves;
        Connection(live).query("SELECT pageno, ncell FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path", {std::string(c.table)},
                               [&](const ResultRow& r) { leaves.emplace_back(r.integer(0), r.integer(1)); });
        ASSERT_FALSE(leaves.empty());
        const auto [page, cells] = leaves[leaves.size() / 2];
        {
            QFile file(live);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            // The databases made here have pages of 4096 bytes, and the first page has number 1.
            file.seek((page - 1) * 4096);
            QByteArray leaf = file.read(4096);
            // The cell counts to write, in the order of Harm. 65535 is the largest that two bytes
            // can state; 2048 pointers of two bytes would alone fill the page; 1 hides all cells
            // but the first. For oneCellNamedByAll the count stays right, as the harm is in the
            // pointers.
            const quint16 stated[] = {0xFFFF, 2048, 1, quint16(cells)};
            // Bytes 3 and 4 of the page hold the number of cells, high byte first, as SQLite
            // stores its numbers.
            qToBigEndian(stated[int(c.harm)], leaf.data() + 3);
            // Copies the first pointer over the others. Pointer i is at 8 + 2 * i, so with 30
            // cells the bytes 10 to 67 are overwritten and the page names one cell 30 times. The
            // other rows are still in the page but can be found only by searching the cell area.
            if (c.harm == Harm::oneCellNamedByAll)
                for (qint64 i = 1; i < cells; ++i)
                    leaf.replace(8 + 2 * i, 2, leaf.mid(8, 2));
            file.seek((page - 1) * 4096);
            file.write(leaf);
        }
        ASSERT_FALSE(databaseIsHealthy(live));

        const auto recovery = recover();
        ASSERT_TRUE(recovery && recovery->salvaged);
        EXPECT_EQ(firstProblem(live), "ok");
        const std::set<std::string> after = rowsOf(live, c.table);
        EXPECT_TRUE(std::includes(before.begin(), before.end(), after.begin(), after.end())) << "no row that was not there";
        EXPECT_EQ(after, before) << "the cells repeated pointers hide are found in the cell area";
        EXPECT_EQ(countOf(live, "order_lines"), 600);
        // The notice counts rows, never the damaged count: staff have no index to count them by.
        const auto noted = std::find_if(recovery->salvaged->begin(), recovery->salvaged->end(),
                                        [&](const TableSalvage& t) { return t.table == c.table; });
        ASSERT_NE(noted, recovery->salvaged->end());
        EXPECT_EQ(noted->kept + noted->fromBackup, std::int64_t(after.size()));
        EXPECT_EQ(noted->lost, std::int64_t(before.size() - after.size()));
    }
}

TEST_F(RecoveryTest, RowsOfATableWithoutAnIndexThatNothingGivesBackAreCountedLost)
{
    // This backup holds no staff, so whatever the scrambled leaf no longer yields is gone for good
    // and has to show up as lost.
    makeDatabase(backupPath(1, day), 10);
    makeRestaurant(live, 30);
    // Counted while the file is sound; afterwards there is nothing left to count the staff by.
    const std::int64_t staff = countOf(live, "staff");
    scramble(live, "staff", Where::firstLeaf);

    const auto recovery = recover();
    ASSERT_TRUE(recovery && recovery->salvaged);
    const auto noted = std::find_if(recovery->salvaged->begin(), recovery->salvaged->end(),
                                    [](const TableSalvage& t) { return t.table == "staff"; });
    ASSERT_NE(noted, recovery->salvaged->end());
    const std::int64_t kept = countOf(live, "staff");
    EXPECT_LT(kept, staff) << "the scrambled cell pointers name no row";
    EXPECT_EQ(noted->kept, kept);
    EXPECT_EQ(noted->lost, staff - kept);
}

TEST_F(RecoveryTest, TheNoticeCountsAsLostTheRowsTheFileOrTheBackupHeldThatTheSalvageLacks)
{
    // One leaf of a b-tree with its cell count stated as `count`, and `inverted` bytes of the
    // cell its slot `slot` names turned over.
    const auto harmLeaf = [](const QString& path, const std::string& tree, int which, quint16 count, int slot, int inverted) {
        std::vector<qint64> leaves;
        Connection(path).query("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path", {tree},
                               [&](const ResultRow& r) { leaves.push_back(r.integer(0)); });
        ASSERT_FALSE(leaves.empty());
        // A negative number picks the last leaf, where the newest rows are; others count from the
        // first leaf.
        const qint64 page = which < 0 ? leaves.back() : leaves[std::size_t(which)];
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek((page - 1) * 4096);
        QByteArray leaf = file.read(4096);
        // The slot's pointer gives the cell's place within the page. The cell begins with its size
        // and key, so turning over its first bytes makes the row unreadable while its neighbours
        // stay whole. With inverted at 0 the loop does nothing and only the cell count is harmed.
        const int cell = qFromBigEndian<quint16>(leaf.constData() + 8 + 2 * slot);
        for (int i = cell; i < cell + inverted; ++i)
            leaf[i] = char(~leaf[i]);
        qToBigEndian(count, leaf.data() + 3);
        file.seek((page - 1) * 4096);
        file.write(leaf);
    };
    // Deleting rows does not lower the counter that SQLite keeps for AUTOINCREMENT. It is set by
    // hand, so that the file looks as if the deleted staff had not been taken on, and the counter
    // gives no false hint of lost rows.
    const auto counter = [](const QString& path, const char* table, int seq) {
        raw(path, [&](sqlite3* db) { exec(db, "UPDATE sqlite_sequence SET seq = " + std::to_string(seq) + " WHERE name = '" + table + "'"); });
    };
    // Pages of the live file before the newer orders were added. The make step of the last case
    // sets it and its harm step reads it, so make has to run first.
    qint64 written = 0;
    const struct {
        const char* what;
        std::function<void(const QString& backup, const QString& live)> make;
        std::function<void(const QString& live)> harm;
        // The rows that the damage takes from one table for good.
        std::string table;
        // Counted in keys of that one table. In the last case it is 135 although 150 orders are
        // newer than the backup, because some of them lie in the part of the file before the cut.
        std::size_t gone;
    } cases[] = {
        {"one of five staff, taken on after the backup, does not read; the stated cell count is far too high",
         [&](const QString& backup, const QString& live) {
             makeRestaurant(backup, 300);
             makeRestaurant(live, 300);
             raw(backup, [](sqlite3* db) { exec(db, "DELETE FROM staff WHERE id > 4"); });
             // The live file keeps staff 1 to 5 and the backup 1 to 4. Slots count from 0, so slot
             // 4 is number 5, the one that nothing can give back.
             raw(live, [](sqlite3* db) { exec(db, "DELETE FROM staff WHERE id > 5"); });
             counter(backup, "staff", 4);
             counter(live, "staff", 5);
         },
         [&](const QString& live) { harmLeaf(live, "staff", 0, 0xFFFF, 4, 6); },
         "staff",
         1},
        {"dishes with a stated cell count far too high lose none, and one deleted since the backup stays deleted",
         [&](const QString& backup, const QString& live) {
             makeRestaurant(backup, 300);
             makeRestaurant(live, 360);
             raw(live, [](sqlite3* db) {
                 // Dish 7 is still in the backup, and dish 61 is only in the live file. A salvage
                 // that just added the backup's rows would bring 7 back.
                 exec(db, "DELETE FROM items WHERE id = 7");
                 exec(db, "INSERT INTO items (id, category_id, name, description, price) VALUES (61, 1, '{\"en\":\"Dish 61\"}', "
                          "'{\"en\":\"New\"}', 61000)");
             });
         },
         [&](const QString& live) { harmLeaf(live, "items", -1, 0xFFFF, 0, 0); },
         "items",
         0},
        {"orders of a scrambled old leaf all come back from the backup",
         [&](const QString& backup, const QString& live) {
             makeRestaurant(backup, 300);
             makeRestaurant(live, 360);
         },
         [&](const QString& live) { scramble(live, "orders", Where::firstLeaf); },
         "orders",
         0},
        {"a file cut short loses the 150 orders taken since the backup, with their lines, visits and payments",
         [&](const QString& backup, const QString& live) {
             makeRestaurant(backup, 300);
             makeRestaurant(live, 300);
             // Read at the size that the file has with 300 orders, the same number as in the
             // backup.
             Connection(live).query("PRAGMA page_count", {}, [&](const ResultRow& r) { written = r.integer(0); });
             // Taken one by one as the host does, each order's id falling among the older ones.
             raw(live, [](sqlite3* db) {
                 for (int i = 301; i <= 450; ++i) {
                     const std::string visit = std::to_string((i + 2) / 3);
                     // 7919 and 300 share no factor, so 150 consecutive values of i give 150
                     // different numbers from 1 to 300. Order 301, for example, gets 7919 * 301 %
                     // 300 + 1 = 120 and the id 'order-00120-301', which sorts right after
                     // 'order-00120'. The new ids thus fall all over the older ones.
                     const std::string order = "'order-" + QString::number((i * 7919) % 300 + 1).rightJustified(5, '0').toStdString()
                                               + "-" + std::to_string(i) + "'";
                     // Of three orders the first opens the visit and the third pays it: (301 + 2)
                     // / 3 and (303 + 2) / 3 are both 101.
                     if (i % 3 == 1)
                         exec(db, "INSERT INTO visits (id, table_id, opened_at, closed_at, guests) VALUES (" + visit + ", "
                                      + std::to_string(i % 40 + 1) + ", 1741597200 + " + std::to_string(i * 180) + ", 1741597200 + "
                                      + std::to_string(i * 180 + 170) + ", 2)");
                     exec(db, "INSERT INTO orders (id, visit_id, table_id, created_at) VALUES (" + order + ", " + visit + ", "
                                  + std::to_string(i % 40 + 1) + ", 1741597200 + " + std::to_string(i * 60) + ")");
                     for (int line = 0; line < 2; ++line)
                         exec(db, "INSERT INTO order_lines (order_id, item_id, name, unit_price, qty, status) VALUES (" + order
                                      + ", 1, '{\"en\":\"Buuz\"}', 12000, 1, 'served')");
                     if (i % 3 == 0)
                         exec(db, "INSERT INTO payments (visit_id, method, amount, created_at, staff_id, settled_items) VALUES (" + visit
                                      + ", 'cash', 36000, 1741597200 + " + std::to_string(i * 180) + ", 1, 36000)");
                 }
             });
         },
         // Cut where the file ended at the backup: the pages written since were added at its end.
         [&](const QString& live) { ASSERT_TRUE(QFile::resize(live, written * 4096)); },
         "orders",
         135},
    };
    const std::map<std::string, std::string> keyOf = {{"staff", "id"},       {"items", "id"},  {"orders", "id"},
                                                      {"order_lines", "id"}, {"visits", "id"}, {"payments", "id"}};
    // quote() writes a number as it is and puts a text in single quotes, so keys of both kinds fit
    // into one set.
    const auto keysOf = [](const QString& path, const std::string& table, const std::string& key) {
        std::set<std::string> keys;
        Connection(path).query("SELECT quote(" + key + ") FROM " + table, {}, [&](const ResultRow& r) { keys.emplace(r.utf8(0)); });
        return keys;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(data).removeRecursively();
        QDir().mkpath(folder);
        const QString backup = backupPath(1, day);
        c.make(backup, live);
        // A row of the backup that the file does not hold was deleted since: what was there is
        // what the file held.
        std::map<std::string, std::set<std::string>> held;
        for (const auto& [table, key] : keyOf)
            held[table] = keysOf(live, table, key);
        c.harm(live);
        ASSERT_FALSE(databaseIsHealthy(live));

        const auto recovery = recover();
        ASSERT_TRUE(recovery && recovery->salvaged) << (recovery && recovery->error ? recovery->error->toStdString() : "");
        EXPECT_EQ(firstProblem(live), "ok");
        // An order's id is text that the damaged file still holds wherever a line or an index
        // names it; an order that nothing names any more cannot be told from one never taken.
        ASSERT_EQ(damagedCopies().size(), 1);
        const QByteArray damagedBytes = content(inBackups(damagedCopies()[0]));
        for (const auto& [table, key] : keyOf) {
            SCOPED_TRACE(table);
            const std::set<std::string> after = keysOf(live, table, key);
            EXPECT_TRUE(std::includes(held[table].begin(), held[table].end(), after.begin(), after.end())) << "no row that was gone";
            if (table == c.table) {
                EXPECT_EQ(held[table].size() - after.size(), c.gone);
            }
            std::int64_t lost = 0;
            // An order's key looks like 'order-00120-301' with its quotes, so the first and last
            // characters are cut off before its bytes are searched for in the damaged file. An
            // order found nowhere in there is not expected among the lost. In the other tables a
            // missing key counts without this search.
            for (const std::string& k : held[table])
                if (!after.contains(k) && (table != "orders" || damagedBytes.contains(QByteArray::fromStdString(k.substr(1, k.size() - 2)))))
                    ++lost;
            const auto noted = std::find_if(recovery->salvaged->begin(), recovery->salvaged->end(),
                                            [&](const TableSalvage& t) { return t.table == table; });
            ASSERT_NE(noted, recovery->salvaged->end());
            EXPECT_EQ(noted->lost, lost);
        }
    }
}

TEST_F(RecoveryTest, EveryRowOfALeafWhoseTypeByteIsDamagedIsKept)
{
    makeDatabase(backupPath(1, day), 10);
    makeRestaurant(live, 30);
    const std::set<std::string> staff = rowsOf(live, "staff");
    // Byte 0 gives the page's type: 13 for a leaf of a table, which becomes 242 when inverted and
    // is no page type at all. The cell pointers and cells after it are untouched, so the rows are
    // still there to be read.
    invert(live, {"staff", 0, 0, 1});
    ASSERT_FALSE(databaseIsHealthy(live));

    const auto recovery = recover();
    ASSERT_TRUE(recovery && recovery->salvaged);
    EXPECT_EQ(rowsOf(live, "staff"), staff) << "the backup holds no staff: every row came from the damaged page";
}

TEST_F(RecoveryTest, CountersLostWithTheirPageNeverGiveOutAnIdThatRowsName)
{
    makeDatabase(backupPath(1, day), 10);
    makeRestaurant(live, 30);
    raw(live, [](sqlite3* db) {
        // Dishes 58 to 60 deleted; past order lines still name dish 60.
        exec(db, "DELETE FROM items WHERE id > 57");
        exec(db, "UPDATE order_lines SET item_id = 60 WHERE rowid <= 5");
    });
    // The few counters fit on one page, so harming the root of this table takes them all.
    scramble(live, "sqlite_sequence", Where::root);
    ASSERT_FALSE(databaseIsHealthy(live));

    const auto recovery = recover();
    ASSERT_TRUE(recovery && recovery->salvaged);
    std::map<std::string, std::int64_t> counters;
    Connection(live).query("SELECT name, seq FROM sqlite_sequence", {}, [&](const ResultRow& r) { counters[std::string(r.utf8(0))] = r.integer(1); });
    // 57 dishes are left, but order lines still name dish 60. A counter worked out from the dishes
    // alone would be 57, and the next dishes would get the ids 58, 59 and 60, so that past orders
    // would suddenly show a new dish. Ids that other rows refer to must therefore count as well.
    EXPECT_GE(counters["items"], 60);
    EXPECT_GE(counters["staff"], 40);
    // 30 orders make 10 visits and so 10 payments.
    EXPECT_GE(counters["payments"], 10);
}

TEST_F(RecoveryTest, DamageAnywhereGivesASoundFileWithEveryRowOfTheBackup)
{
    const QString pristine = inBackups("pristine.sqlite.scratch");
    makeRestaurant(pristine, 360);
    const QString backup = backupPath(1, day);
    makeRestaurant(backup, 300);
    const QByteArray bytes = content(pristine);
    // A fixed seed gives the same numbers on every run, so a failing round can be found again by
    // its number.
    std::mt19937 random(46);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        QByteArray damaged = bytes;
        // Past the header, which must be read for anything to be found.
        const qsizetype at = 100 + qsizetype(random() % std::uint32_t(bytes.size() - 200));
        // XOR with a value from 1 to 255 is sure to change the byte, while 0 would leave it as it
        // is. at is at most size - 101, so the 40 bytes end inside the file.
        for (qsizetype i = at; i < at + 40; ++i)
            damaged[i] = char(damaged[i] ^ char(random() % 255 + 1));
        touch(live, damaged);
        // The harm may fall into unused space or into a value, where the checks cannot see it.
        // Such a round has nothing to recover and is passed over.
        if (databaseIsHealthy(live))
            continue;
        const auto recovery = recover();
        ASSERT_TRUE(recovery && !recovery->error) << (recovery && recovery->error ? recovery->error->toStdString() : "");
        EXPECT_EQ(firstProblem(live), "ok");
        // Damage inside a value cannot be told from data, so the keys are what must all be there.
        const auto keysOf = [](const QString& path, const std::string& key, const std::string& table) {
            std::set<std::string> keys;
            Connection(path).query("SELECT quote(" + key + ") FROM " + table, {},
                                   [&](const ResultRow& r) { keys.emplace(r.utf8(0)); });
            return keys;
        };
        for (const auto& [key, table] : {std::pair{"id", "staff"}, {"key", "settings"}, {"id", "orders"}, {"id", "order_lines"}}) {
            const std::set<std::string> after = keysOf(live, key, table);
            const std::set<std::string> kept = keysOf(backup, key, table);
            EXPECT_TRUE(std::includes(after.begin(), after.end(), kept.begin(), kept.end())) << table;
        }
    }
}

TEST_F(RecoveryTest, AFileOfWhichNothingCanBeReadPutsBackTheBackupOrStartsEmpty)
{
    makeRestaurant(live, 30);
    damageSchema(live);
    // An empty Recovery is not the same as none: the file was damaged and the host starts with a
    // new database. nullopt would say that nothing was wrong.
    EXPECT_EQ(recover(), Recovery{}) << "nothing to salvage and no backup";

    makeDatabase(backupPath(1, day), 10);
    // The file is built and harmed a second time, because the recovery above took the first one
    // away.
    makeRestaurant(live, 30);
    damageSchema(live);
    const auto recovery = recover();
    ASSERT_TRUE(recovery);
    EXPECT_EQ(recovery->backup, QFileInfo(backupPath(1, day)).fileName());
    EXPECT_EQ(rowsIn(live), 10);
}

TEST_F(RecoveryTest, ALogLeftByAKillCountsForTheCheckAndTheBackupPutBack)
{
    // 40 rows are in the file and 10 only in its log, as after a kill. SQLite reads both together,
    // so a check that looked at the file alone would miss the last 10.
    makeWithCommittedLog(live, 40, 10);
    EXPECT_EQ(recover(), std::nullopt);
    EXPECT_EQ(rowsIn(live), 50);

    QFile::remove(live);
    const QString newest = backupPath(2, day);
    // The newest backup has a log as well: 20 rows in the file and 5 in the log. Putting back the
    // file without its log would give 20 rows, not 25.
    makeWithCommittedLog(newest, 20, 5);
    makeDatabase(live, 50);
    damageSchema(live);
    const auto recovery = recover();
    ASSERT_TRUE(recovery);
    EXPECT_EQ(recovery->backup, QFileInfo(newest).fileName());
    EXPECT_EQ(rowsIn(live), 25);
    EXPECT_FALSE(exists(live + "-wal"));
}

TEST_F(RecoveryTest, ALogWithDamagedFramesIsKeptAndItsDroppedFramesAreCounted)
{
    for (const bool rightAfterTheHeader : {true, false}) {
        SCOPED_TRACE(rightAfterTheHeader ? "garbage after the header" : "a damaged middle frame");
        QDir(data).removeRecursively();
        QDir().mkpath(folder);
        // What a kill leaves after 20 acknowledged orders, each its own transaction.
        const QString scratch = live + ".scratch";
        makeDatabase(scratch, 40);
        {
            Connection db(scratch);
            db.execute("PRAGMA journal_mode = WAL");
            // Without automatic checkpoints the inserts stay in the log for as long as this
            // connection is open.
            db.execute("PRAGMA wal_autocheckpoint = 0");
            for (int i = 41; i <= 60; ++i)
                db.execute("INSERT INTO t (x) VALUES (?)", {std::int64_t{i}});
            // Copied while the connection is open. Closing it would fold the log into the file and
            // delete it, and then there would be nothing to harm.
            ASSERT_TRUE(QFile::copy(scratch, live));
            ASSERT_TRUE(QFile::copy(scratch + "-wal", live + "-wal"));
        }
        const LogFrames whole = readLogFrames(live + "-wal");
        // A transaction writes at least one frame, so 20 inserts and the work of the first one
        // make more than 20.
        ASSERT_GT(whole.written, 20);
        EXPECT_EQ(whole.replayed, whole.written);
        const QByteArray log = [&] {
            QFile file(live + "-wal");
            EXPECT_TRUE(file.open(QIODevice::ReadWrite));
            const qint64 frame = rightAfterTheHeader ? 0 : whole.written / 2;
            // A log is a 32-byte header followed by frames, each a 24-byte header and a page of
            // 4096 bytes. This goes 100 bytes into the page of the chosen frame: byte 156 for
            // frame 0.
            file.seek(32 + frame * (24 + 4096) + 24 + 100);
            // The frame no longer fits its checksum. The checksums build on one another, so SQLite
            // stops at this frame and ignores those after it, even though they are whole.
            file.write(QByteArray(40, '\x5A'));
            file.close();
            return content(live + "-wal");
        }();
        // written counts the frames that the log holds, replayed those that SQLite will take from
        // it. The harm lowers the second and leaves the first.
        const LogFrames damaged = readLogFrames(live + "-wal");
        EXPECT_EQ(damaged.written, whole.written);
        EXPECT_LT(damaged.replayed, whole.written);

        // Has to come before the live file is opened: recover() and rowsIn() open it, and when the
        // last connection closes, SQLite folds in what it could replay and drops the rest of the
        // log.
        const std::optional<UnreadLog> kept = keepUnreadLog(data);
        ASSERT_TRUE(kept);
        // With 24 frames written and 12 replayed, for example, 12 are reported as dropped.
        EXPECT_EQ(kept->frames, whole.written - damaged.replayed);
        ASSERT_EQ(damagedCopies().size(), 1);
        EXPECT_EQ(kept->copy, inBackups(damagedCopies()[0]) + "-wal");
        EXPECT_EQ(content(kept->copy), log) << "the log as it was, beside its database";
        EXPECT_EQ(recover(), std::nullopt) << "what SQLite replays is a sound database";
        const std::int64_t replayed = rowsIn(live);
        // Harm in the first frame costs the whole log and leaves the 40 rows of the file. Harm in
        // the middle keeps the transactions before it, so some of the 20 inserts are already
        // there.
        EXPECT_GE(replayed, rightAfterTheHeader ? 40 : 45);
        EXPECT_LT(replayed, 60);

        // The transactions after the damaged frame are whole; their pages hold every row.
        EXPECT_EQ(takeRowsFromLog(kept->database, kept->copy, live), 60 - replayed);
        // With 50 rows replayed, the call above has to add 10. Even the row whose own frame was
        // harmed is back, because a later image of the same page contains it.
        EXPECT_EQ(rowsIn(live), 60);
        EXPECT_EQ(firstProblem(live), "ok");

        // There is no recovery to add to here, so the Recovery is marked intact: the database was
        // sound and only frames of its log were dropped. The 7 is a number made up for this check
        // and must come back from the note.
        const Recovery noted = withDroppedLog(data, std::nullopt, 7);
        EXPECT_EQ(noted, (Recovery{.droppedFrames = 7, .intact = true}));
        EXPECT_EQ(recoveryNote(data), noted);
        QFile::remove(scratch);
        QFile::remove(scratch + "-wal");
        QFile::remove(scratch + "-shm");
    }
    EXPECT_EQ(keepUnreadLog(data), std::nullopt) << "a log folded in drops nothing";
}

TEST_F(RecoveryTest, ADamagedTransactionOfTheLogCostsItsOwnRowsAlone)
{
    constexpr int kOrders = 210;
    // One frame of the log: its header and a page.
    constexpr qint64 kFrame = 24 + 4096;
    // What a kill leaves: the file checkpointed at 60 orders, then each order with its two lines
    // its own transaction, in the log alone; every third opens a visit on a table, every third
    // pays and closes it. The orders grow by many leaves, so that transactions SQLite replays
    // split them.
    const QString original = inBackups("original.sqlite.scratch");
    const QString scratch = original + "-writer";
    makeRestaurant(scratch, 60);
    const auto orderOf = [](int i) { return "log-" + std::to_string(i); };
    // Orders 1 to 3 belong to visit 101, 4 to 6 to visit 102, and the last, 210, to visit 170.
    // That is clear of the 20 visits that makeRestaurant made for its 60 orders, just as "log-"
    // ids cannot meet "order-" ids.
    const auto visitOf = [](int i) { return std::int64_t{100 + (i + 2) / 3}; };
    QByteArray log;
    {
        Connection db(scratch);
        db.execute("PRAGMA journal_mode = WAL");
        db.execute("PRAGMA wal_autocheckpoint = 0");
        for (int i = 1; i <= kOrders; ++i) {
            // An order and its lines, with the opening or the payment of the visit, go in
            // together. One harmed transaction can then cost at most this one order and what was
            // written along with it.
            db.transaction([&] {
                const std::int64_t at = 1741700000 + i * 60;
                if (i % 3 == 1)
                    db.execute("INSERT INTO visits (id, table_id, opened_at, guests) VALUES (?, ?, ?, 2)",
                               {visitOf(i), visitOf(i) % 40 + 1, at});
                db.execute("INSERT INTO orders (id, visit_id, table_id, created_at, note) VALUES (?, ?, ?, ?, 'acknowledged')",
                           {orderOf(i), visitOf(i), visitOf(i) % 40 + 1, at});
                for (int line = 0; line < 2; ++line)
                    db.execute("INSERT INTO order_lines (order_id, item_id, name, unit_price, qty, status) "
                               "VALUES (?, 1, '{\"en\":\"Buuz\"}', 12000, 1, 'served')",
                               {orderOf(i)});
                if (i % 3 == 0) {
                    db.execute("INSERT INTO payments (visit_id, method, amount, created_at) VALUES (?, 'cash', 72000, ?)",
                               {visitOf(i), at});
                    db.execute("UPDATE visits SET closed_at = ? WHERE id = ?", {at, visitOf(i)});
                }
            });
        }
        // Copied before the connection closes: original gets the 60 older orders alone, and the
        // 210 new ones are still in the writer's log and nowhere else.
        ASSERT_TRUE(QFile::copy(scratch, original));
        log = content(scratch + "-wal");
    }
    // The first frame of each transaction, and the pages each wrote.
    std::vector<qint64> firsts{0};
    std::vector<std::set<quint32>> written(1);
    // A frame header begins with the page number. The next four bytes are 0 except in the frame
    // that ends a transaction, where they hold the size of the database in pages. A value other
    // than 0 therefore closes one transaction, and the frame after it begins the next.
    for (qint64 frame = 0; 32 + (frame + 1) * kFrame <= log.size(); ++frame) {
        written.back().insert(qFromBigEndian<quint32>(log.constData() + 32 + frame * kFrame));
        if (qFromBigEndian<quint32>(log.constData() + 32 + frame * kFrame + 4) != 0) {
            firsts.push_back(frame + 1);
            written.emplace_back();
        }
    }
    // The last commit opened an entry for a transaction that did not follow. Without it, both
    // lists have one entry per order, and index k stands for order k + 1.
    firsts.pop_back();
    written.pop_back();
    ASSERT_EQ(firsts.size(), std::size_t(kOrders));

    // Every row once the whole log is in, and which table each page ended in.
    const QString whole = inBackups("whole.sqlite.scratch");
    ASSERT_TRUE(QFile::copy(original, whole));
    // The undamaged log beside a copy of the file: opening the copy replays all 210 transactions
    // and gives the rows to compare with.
    touch(whole + "-wal", log);
    std::map<std::string, std::set<std::string>> all;
    for (const char* table : {"orders", "order_lines", "visits", "payments"})
        all[table] = rowsOf(whole, table);
    std::map<qint64, std::string> owners;
    Connection(whole).query("SELECT pageno, name FROM dbstat", {}, [&](const ResultRow& r) { owners[r.integer(0)] = r.utf8(1); });
    // A replayed transaction that split the orders: it made a page the file never had, whose
    // later images only the transactions after the next one hold.
    const auto filePages = quint32(QFileInfo(original).size() / 4096);
    std::set<quint32> made;
    std::vector<int> splits;
    // Two more transactions must follow j: one to be harmed and at least one that still holds the
    // page.
    for (int j = 0; j + 2 < kOrders; ++j) {
        for (const quint32 page : written[std::size_t(j)]) {
            // Passes over pages that the file had already, pages that an earlier transaction made,
            // and pages of other tables and indexes. What is left is a page of orders on its first
            // appearance, which means a split.
            if (page <= filePages || made.contains(page) || owners[page] != "orders")
                continue;
            made.insert(page);
            // Starts at j + 2 because j + 1 is the transaction that will be harmed. The page's
            // later rows can then be had only from images that come after it.
            if (std::any_of(written.begin() + j + 2, written.end(), [&](const std::set<quint32>& pages) { return pages.contains(page); }))
                splits.push_back(j);
        }
    }
    ASSERT_FALSE(splits.empty());

    // The transactions after each split, and a spread of the rest: each damaged in turn.
    std::set<int> damagedOnes{0, kOrders - 1};
    for (const int j : splits)
        damagedOnes.insert(j + 1);
    // Adds 0, 9, 18 and so on up to 207. The set drops those that were chosen already.
    for (int k = 0; k < kOrders; k += 9)
        damagedOnes.insert(k);
    const QString kept = inBackups("kept.sqlite-wal");
    for (const int k : damagedOnes) {
        SCOPED_TRACE(k);
        QByteArray damaged = log;
        // Harms the first frame of transaction k, so that SQLite takes nothing of this transaction
        // and stops right before it.
        damaged.replace(32 + firsts[std::size_t(k)] * kFrame + 24 + 100, 40, QByteArray(40, '\x5A'));
        QFile::remove(live);
        // This file is SQLite's index to the log of the round before and would not fit the new
        // log.
        QFile::remove(live + "-shm");
        ASSERT_TRUE(QFile::copy(original, live));
        touch(live + "-wal", damaged);
        // A second copy of the log, since live's own is folded in and deleted when the next line
        // opens and closes the database.
        touch(kept, damaged);
        // Transactions count from 0: with k = 9, numbers 0 to 8 are replayed and 69 orders are
        // there.
        EXPECT_EQ(ordersIn(live), 60 + k) << "SQLite replays the transactions before the damaged one";

        (void)takeRowsFromLog(original, kept, live);
        // What the damaged transaction wrote; later images of its pages may bring it back.
        const int lostOrder = k + 1;
        const std::int64_t lostVisit = visitOf(lostOrder);
        // Tells whether a row was written by the harmed transaction. Rows are JSON arrays of their
        // columns, so values[0] is the row's id, and values[1] the order of a line or the visit of
        // a payment. A visit is inserted with the first of its three orders and closed with the
        // third. With lostOrder % 3 == 2 the visit was not touched and must be complete; a payment
        // can be missing only with the third order.
        const auto ofDamaged = [&](const std::string& table, const std::string& row) {
            const Json values = parseJson(row);
            if (table == "orders")
                return values[0] == orderOf(lostOrder);
            if (table == "order_lines")
                return values[1] == orderOf(lostOrder);
            if (table == "visits")
                return values[0] == lostVisit && lostOrder % 3 != 2;
            return values[1] == lostVisit && lostOrder % 3 == 0;
        };
        for (const auto& [table, rows] : all) {
            const std::set<std::string> after = rowsOf(live, table);
            for (const std::string& row : rows)
                EXPECT_TRUE(after.contains(row) || ofDamaged(table, row)) << table << " lost " << row;
            // The comparison runs both ways. A visit whose closing was in the harmed transaction
            // may still be open, which shows as the closed row missing and an open one added, so
            // an added row is allowed under the same condition.
            for (const std::string& row : after)
                EXPECT_TRUE(rows.contains(row) || ofDamaged(table, row)) << table << " gained " << row;
        }
        EXPECT_EQ(foreignKeyProblems(live), std::vector<std::string>{});
    }
}

TEST_F(RecoveryTest, AHealthyOrMissingDatabaseChangesNothingAndAnEarlierNoteStays)
{
    // No live file exists yet. That is a first start and not damage, so there is nothing to
    // recover.
    EXPECT_EQ(recover(), std::nullopt);
    makeDatabase(live, 20);
    // A note from an earlier start. A sound database leaves it alone, so the notice stays until
    // clearRecoveryNote removes it.
    touch(note, R"({"backup":"b.sqlite","savedAt":null})");
    EXPECT_EQ(recover(), std::nullopt);
    EXPECT_EQ(content(note), R"({"backup":"b.sqlite","savedAt":null})");
    EXPECT_EQ(rowsIn(live), 20);
    EXPECT_TRUE(filesInBackups().isEmpty());
}

TEST_F(RecoveryTest, DamagedFileIsReplacedByTheNewestHealthyBackupAndKeptWithItsCompanions)
{
    const QString older = backupPath(1, day);
    const QString newest = backupPath(2, day.addSecs(3600));
    makeDatabase(older, 30);
    // Five days later than the time in the name, so savedAt shows which of the two was used.
    setModified(older, day.addDays(5));
    makeDatabase(newest, 40);
    // The backup with the higher number is damaged as well, so the recovery has to pass over it
    // and take the next one.
    damage(newest);
    makeDatabase(live, 50);
    damageSchema(live);
    touch(live + "-journal", kColdJournal);
    const QByteArray damagedBytes = content(live);

    const auto recovery = recover();
    ASSERT_TRUE(recovery);
    EXPECT_EQ(recovery->backup, QFileInfo(older).fileName());
    EXPECT_EQ(recovery->savedAt, day.addDays(5)) << "the file's time, not the time in its name";
    EXPECT_EQ(recovery->error, std::nullopt);
    EXPECT_EQ(rowsIn(live), 30);
    EXPECT_TRUE(exists(newest)) << "a damaged backup stays";
    EXPECT_FALSE(exists(live + "-journal"));
    EXPECT_FALSE(exists(live + ".part"));

    const QStringList damaged = damagedCopies();
    ASSERT_EQ(damaged.size(), 1);
    EXPECT_EQ(content(inBackups(damaged[0])), damagedBytes);
    // The journal follows its database: it gets the name of the damaged copy with "-journal"
    // added, so that SQLite would still find the two together.
    EXPECT_EQ(content(inBackups(damaged[0]) + "-journal"), kColdJournal);
    EXPECT_EQ(recoveryNote(data), recovery);
    // A backup put back whole writes just these two keys; repaired and salvaged are not in the
    // note when they are not set. The time is in UTC, so the note means the same in any time zone.
    EXPECT_EQ(QString::fromUtf8(content(note)),
              QStringLiteral(R"({"backup":"%1","savedAt":"%2"})").arg(QFileInfo(older).fileName(), isoUtc(day.addDays(5))));
}

TEST_F(RecoveryTest, ABackupNamedOutOfRangeOrAtItsTopChangesNeitherTheNextNumberNorTheBackupPutBack)
{
    // One number has nine digits, the other is the largest with eight. If either counted, the next
    // backup would get a number beyond the range, so both are passed over and 3 follows backup 2.
    for (const char* name : {"menu_host-s999999999-2030-01-01T00-00-00.sqlite", "menu_host-s99999999-2030-01-01T00-00-00.sqlite"}) {
        SCOPED_TRACE(name);
        QDir(data).removeRecursively();
        QDir().mkpath(folder);
        const QString crafted = inBackups(name);
        makeDatabase(crafted, 1);
        // By file time this file is an hour older than backup 2, while the year 2030 in its name
        // claims the opposite.
        setModified(crafted, day);
        makeDatabase(backupPath(2, day), 30);
        setModified(backupPath(2, day), day.addSecs(3600));
        EXPECT_TRUE(QFileInfo(nextBackupName(folder)).fileName().startsWith("menu_host-s000003-"));
        EXPECT_EQ(listBackups(data).first().filePath(), backupPath(2, day)) << "the newest the host made is listed first";
        makeDatabase(live, 50);
        damageSchema(live);

        const auto recovery = recover();
        ASSERT_TRUE(recovery);
        EXPECT_EQ(recovery->backup, QFileInfo(backupPath(2, day)).fileName());
        EXPECT_EQ(rowsIn(live), 30);
    }
    // Just below a top that is taken, a number fixes nothing: counting goes on from the backups.
    touch(inBackups("menu_host-s99999998-2030-01-01T00-00-00.sqlite"));
    EXPECT_TRUE(QFileInfo(nextBackupName(folder)).fileName().startsWith("menu_host-s000003-"));
}

TEST_F(RecoveryTest, AnOldBackupCopiedBackByHandIsNotTakenForTheNewest)
{
    const QString newest = backupPath(2, day.addDays(1));
    makeDatabase(newest, 30);
    setModified(newest, day.addDays(1));
    // Copied in today, from a stick that kept older backups, with the names the host gave them.
    makeDatabase(backupPath(1, day), 10);
    // The three copied files have today as their file time, later than the newest backup's.
    // Sorting by file time alone would put one of them first. One has the lower number 1, one has
    // words after the host's name for it, and one has no number at all.
    makeDatabase(inBackups("menu_host-s000001-" + stampOf(day) + " (copy).sqlite"), 10);
    makeDatabase(inBackups("last week.sqlite"), 10);
    EXPECT_EQ(listBackups(data).first().filePath(), newest);
    makeDatabase(live, 50);
    damageSchema(live);

    const auto recovery = recover();
    ASSERT_TRUE(recovery);
    EXPECT_EQ(recovery->backup, QFileInfo(newest).fileName());
    EXPECT_EQ(rowsIn(live), 30);
}

TEST_F(RecoveryTest, NoHealthyBackupMovesTheFileAsideAndNotesAnEmptyRecovery)
{
    touch(live, QByteArray(8192, 'n')); // not an SQLite file at all
    touch(live + "-journal", kColdJournal);
    touch(live + "-shm", "s");
    // The one backup there is no database either, so a good name alone does not make it eligible.
    touch(inBackups("menu_host-s000001-2025-03-10T09-30-00.sqlite"), "no database either");

    const auto recovery = recover();
    EXPECT_EQ(recovery, Recovery{});
    // The live path must be free afterwards, so that the host can create a new database there and
    // does not open the damaged one again.
    EXPECT_FALSE(exists(live));
    const QStringList damaged = damagedCopies();
    ASSERT_EQ(damaged.size(), 1);
    EXPECT_EQ(content(inBackups(damaged[0])), QByteArray(8192, 'n'));
    EXPECT_EQ(content(inBackups(damaged[0]) + "-journal"), kColdJournal);
    EXPECT_EQ(content(inBackups(damaged[0]) + "-shm"), "s");
    EXPECT_FALSE(exists(live + "-journal"));
    EXPECT_EQ(content(note), R"({"backup":null,"savedAt":null})");
}

TEST_F(RecoveryTest, AFileAlreadyKeptAtAnEarlierStartIsNotCopiedAgain)
{
    makeDatabase(backupPath(1, day), 10);
    makeDatabase(live, 50);
    damageSchema(live);
    touch(live + "-journal", kColdJournal);
    // The same bytes under the name of an earlier day. The recovery has to recognise them and make
    // no second copy, or repeated starts with the same damage would fill the disk.
    const QString earlier = inBackups("menu_host-2025-03-09T08-00-00-damaged.sqlite.bad");
    copyWhole(live, earlier);

    const auto recovery = recover();
    ASSERT_TRUE(recovery && !recovery->error);
    EXPECT_EQ(damagedCopies(), QStringList{QFileInfo(earlier).fileName()});
    // The journal must still end up beside its database, here beside the copy from the earlier
    // start.
    EXPECT_EQ(content(earlier + "-journal"), kColdJournal);
}

TEST_F(RecoveryTest, AFailedRecoveryIsReturnedAndRemovesTheNote)
{
    makeDatabase(live, 50);
    damage(live);
    QDir(folder).removeRecursively();
    // With a plain file at this path the damaged database cannot be set aside, so the recovery
    // cannot go on.
    touch(folder, "a file where the backups folder belongs");
    touch(note, "{}");

    const auto recovery = recover();
    // The failure comes back in the error field and is not thrown, unlike an error of the health
    // test itself in the next test.
    ASSERT_TRUE(recovery);
    EXPECT_EQ(recovery->backup, std::nullopt);
    EXPECT_TRUE(recovery->error && !recovery->error->isEmpty());
    // The old note told of an earlier recovery and would be taken for the result of this one.
    EXPECT_FALSE(exists(note));
    // What could not be copied aside is not removed either: the damaged file is still the only
    // source of its rows.
    EXPECT_TRUE(exists(live));
}

TEST_F(RecoveryTest, AnErrorOfTheHealthTestItselfIsThrownAndChangesNothing)
{
    QDir().mkpath(live); // a folder cannot be opened, which is no damage
    EXPECT_THROW(recover(), SqlError);
    EXPECT_TRUE(QFileInfo(live).isDir());
    EXPECT_FALSE(exists(note));
}

TEST_F(RecoveryTest, NoteIsReadForgivingly)
{
    // Without a note the answer is nullopt. A note that exists but cannot be used gives an empty
    // Recovery, as several cases below show.
    EXPECT_EQ(recoveryNote(data), std::nullopt);
    struct Case {
        QString content;
        Recovery expected;
    };
    // A field of the wrong type, such as the number 7 as backup, makes the whole note count as
    // empty. A savedAt that is text but no time is dropped alone, and the backup's name stays. A
    // salvaged table without its counts empties the note too.
    const Case cases[] = {
        {R"({"backup":"b.sqlite","savedAt":")" + isoUtc(day) + R"("})", {"b.sqlite", day, std::nullopt}},
        {R"({"backup":null,"savedAt":null})", {}},
        {R"({"backup":"b.sqlite","savedAt":"not a time"})", {"b.sqlite", std::nullopt, std::nullopt}},
        {R"({"backup":"b.sqlite"})", {"b.sqlite", std::nullopt, std::nullopt}},
        {R"(["b.sqlite"])", {}},
        {R"({"backup":7,"savedAt":null})", {}},
        {R"({"backup":"b.sqlite","savedAt":5})", {}},
        {R"({"backup":null,"savedAt":null,"repaired":true})", {.repaired = true}},
        {R"({"backup":null,"savedAt":null,"repaired":"yes"})", {}},
        {R"({"backup":null,"savedAt":null,"salvaged":[{"table":"orders","kept":298,"lost":2,"unlinked":1}]})",
         {.salvaged = std::vector<TableSalvage>{{"orders", 298, 2, 1}}}},
        {R"({"backup":null,"savedAt":null,"salvaged":[{"table":"orders"}]})", {}},
        {"{not json", {}},
    };
    for (const Case& c : cases) {
        touch(note, c.content.toUtf8());
        EXPECT_EQ(recoveryNote(data), c.expected) << c.content.toStdString();
    }
    clearRecoveryNote(data);
    EXPECT_FALSE(exists(note));
    // Clearing a note that is already gone is no error, so the call can be repeated.
    EXPECT_NO_THROW(clearRecoveryNote(data));
}

} // namespace
} // namespace ostrel
