// Starts of the host core on a restaurant's file damaged in the ways that once lost orders from
// the floor or broke the menu: the start keeps every order, the menu and the phones' menu work,
// and every acknowledged unpaid order sits on a table in use.
#include "host/core/host_core.h"

#include "core/async/error_hook.h"
#include "host/db/backup_files.h"
#include "host/db/sql/connection.h"
#include "host/music/recording_output.h"
#include "host/server/guest_protocol.h"
#include "host/services/staff/error_log.h"
#include "support/page_damage.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <set>

namespace ostrel {
namespace {

using test::runTask;

enum class Damage { counterSchemaPage, fileHeader, newestVisitsLeaf, fileAndLog };

struct DamageCase {
    const char* name;
    Damage damage;
};

class DamagedStartTest : public ::testing::TestWithParam<DamageCase> {
protected:
    QTemporaryDir home;
    QString data;
    std::set<QString> orders;
    // Acknowledged orders whose visit was never paid, each with its table.
    std::map<QString, std::int64_t> unpaid;

    DamagedStartTest()
    {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("share").toUtf8());
        data = dataDirectory();
        ErrorLog::open(data);
        setErrorReporter([](std::exception_ptr) {});
    }
    ~DamagedStartTest() override { setErrorReporter({}); }

    [[nodiscard]] QString live() const { return liveDatabase(data); }

    std::unique_ptr<HostCore> open()
    {
        return runTask(HostCore::open(data, [] { return std::make_unique<test::RecordingOutput>(); }));
    }
    static void close(std::unique_ptr<HostCore>& core)
    {
        runTask(core->dispose());
        test::processEvents();
        core.reset();
        test::processEvents();
    }

    QString order(HostCore& core, std::int64_t table, std::int64_t dish, bool acknowledge = true)
    {
        const QString id = QStringLiteral("order-%1").arg(orders.size() + 1);
        OrderRequest request{.id = id, .lines = {{.itemId = dish, .qty = 2}}};
        (void)runTask(core.floor.submitOrder(table, request));
        if (acknowledge)
            runTask(core.floor.setOrderStatus(id, LineStatus::accepted, LineStatus::pending));
        orders.insert(id);
        unpaid[id] = table;
        return id;
    }
    static std::int64_t visitOf(const QString& file, const QString& order)
    {
        std::int64_t visit = 0;
        Connection(file).query("SELECT visit_id FROM orders WHERE id = ?", {utf8(order)},
                               [&](const ResultRow& r) { visit = r.integer(0); });
        return visit;
    }
    void pay(HostCore& core, std::int64_t table, const QString& anOrder)
    {
        runTask(core.floor.addPayments(visitOf(live(), anOrder), {{.amount = 2000, .method = QStringLiteral("cash")}}));
        runTask(core.floor.closeVisit(table));
        std::erase_if(unpaid, [&](const auto& entry) { return entry.second == table; });
    }

    // Tables 1 and 2 seated and a backup made; then table 1 paid and seated again, tables 3
    // and 4 seated. The backup holds table 1's first visit open. `killed`: the file and its log
    // copied as a kill leaves them, with everything after the backup in the log alone.
    std::unique_ptr<HostCore> restaurant(const QString& killed)
    {
        auto core = open();
        runTask(core->floor.createNumberedTables(6));
        std::vector<std::int64_t> tables;
        Connection(live()).query("SELECT id FROM dining_tables ORDER BY id", {}, [&](const ResultRow& r) { tables.push_back(r.integer(0)); });
        const LText name({{QStringLiteral("en"), QStringLiteral("Dumplings")}});
        const std::int64_t category = runTask(core->menu.saveCategory(name));
        const std::int64_t dish = runTask(core->menu.saveItem(MenuItem{.categoryId = category, .name = name, .price = 1000}));
        const QString first = order(*core, tables[0], dish);
        order(*core, tables[1], dish);
        order(*core, tables[1], dish, false);
        (void)runTask(core->backups.backupNow());
        runTask(core->database.run([](Connection& db) { db.execute("PRAGMA wal_checkpoint(TRUNCATE)"); }));
        pay(*core, tables[0], first);
        order(*core, tables[0], dish);
        order(*core, tables[2], dish);
        order(*core, tables[3], dish);
        if (!killed.isEmpty()) {
            QDir().mkpath(killed);
            for (const QString& file : {live(), live() + "-wal"})
                EXPECT_TRUE(QFile::copy(file, killed + "/" + QFileInfo(file).fileName()));
        }
        return core;
    }

    static qint64 pageOf(const QString& file, const std::string& where)
    {
        qint64 page = 0;
        Connection(file).query("SELECT pageno FROM dbstat WHERE " + where, {}, [&](const ResultRow& r) { page = r.integer(0); });
        return page;
    }
    // The schema's page that holds the entry of SQLite's counter table.
    static qint64 counterSchemaPage(const QString& file)
    {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const qsizetype at = bytes.indexOf("CREATE TABLE sqlite_sequence");
        EXPECT_GT(at, 0);
        return at / 4096 + 1;
    }

    void damage(Damage kind)
    {
        switch (kind) {
        case Damage::counterSchemaPage: test::scramblePage(live(), counterSchemaPage(live())); break;
        case Damage::fileHeader: {
            QFile f(live());
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.write(QByteArray(56, '\xEE'));
            break;
        }
        case Damage::newestVisitsLeaf:
            test::scramblePage(live(), pageOf(live(), "name = 'visits' AND pagetype = 'leaf' ORDER BY path DESC LIMIT 1"));
            break;
        case Damage::fileAndLog: break;
        }
    }

    [[nodiscard]] std::set<std::int64_t> idsOf(const std::string& table) const
    {
        std::set<std::int64_t> ids;
        Connection(live()).query("SELECT id FROM " + table, {}, [&](const ResultRow& r) { ids.insert(r.integer(0)); });
        return ids;
    }
    [[nodiscard]] std::vector<std::string> problems(const std::string& pragma) const
    {
        std::vector<std::string> found;
        Connection(live()).query("PRAGMA " + pragma, {}, [&](const ResultRow& r) { found.emplace_back(r.utf8(0)); });
        return found;
    }
};

TEST_P(DamagedStartTest, EveryOrderStaysOnItsTableAndTheMenuAnswers)
{
    const QString killed = home.filePath("killed");
    const bool withLog = GetParam().damage == Damage::fileAndLog;
    auto core = restaurant(withLog ? killed : QString());
    close(core);
    std::map<std::string, std::set<std::int64_t>> rows;
    for (const std::string table : {"visits", "payments", "staff", "items", "dining_tables"})
        rows[table] = idsOf(table);
    if (withLog) {
        // Read before the log is back: opening the file then would drop the damaged log.
        const qint64 tablesLeaf = pageOf(live(), "name = 'dining_tables' AND pagetype = 'leaf' LIMIT 1");
        for (const QString& file : {live(), live() + "-wal", live() + "-shm"})
            QFile::remove(file);
        for (const QString& file : {live(), live() + "-wal"})
            ASSERT_TRUE(QFile::copy(killed + "/" + QFileInfo(file).fileName(), file));
        // The log's first frame and a page of the file both damaged: SQLite drops the whole log.
        QFile log(live() + "-wal");
        ASSERT_TRUE(log.open(QIODevice::ReadWrite));
        ASSERT_GT(log.size(), 32 + 4 * (24 + 4096));
        log.seek(32 + 24 + 200);
        log.write(QByteArray(40, '\x5A'));
        log.close();
        test::scramblePage(live(), tablesLeaf);
    } else {
        damage(GetParam().damage);
    }

    core = open();
    ASSERT_TRUE(core->recovery);
    // With the log, table 1's payment is written by the transaction whose frame is damaged:
    // only whole transactions are read back.
    if (withLog)
        rows.erase("payments");
    for (const auto& [table, ids] : rows)
        EXPECT_EQ(idsOf(table), ids) << table;
    std::set<QString> kept;
    Connection(live()).query("SELECT id FROM orders", {}, [&](const ResultRow& r) { kept.insert(r.text(0)); });
    for (const QString& id : orders)
        EXPECT_TRUE(kept.contains(id)) << id.toStdString();
    EXPECT_EQ(problems("integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_EQ(problems("foreign_key_check"), std::vector<std::string>{});

    const MenuSnapshot menu = runTask(core->menu.snapshot());
    EXPECT_FALSE(menu.items.empty());
    GuestProtocol protocol(core->serverServices().protocol());
    runTask(protocol.start());
    for (const auto& [id, table] : unpaid) {
        EXPECT_TRUE(runTask(core->floor.hasOpenVisit(table))) << id.toStdString();
        std::int64_t onTable = 0;
        Connection(live()).query("SELECT COUNT(*) FROM orders o JOIN visits v ON v.id = o.visit_id "
                                 "WHERE o.id = ? AND v.closed_at IS NULL AND v.table_id = ?",
                                 {utf8(id), table}, [&](const ResultRow& r) { onTable = r.integer(0); });
        EXPECT_EQ(onTable, 1) << id.toStdString() << " is on an open visit of its table";
        QString code;
        for (const TableCode& c : runTask(core->guests.codes()))
            if (c.tableId == table)
                code = c.code;
        const auto answer = runTask(protocol.get("/api/menu", QUrlQuery(QStringLiteral("table=") + code)));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
    }
    runTask(protocol.stop());
    close(core);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStartTest,
                         ::testing::Values(DamageCase{"counterSchemaPage", Damage::counterSchemaPage},
                                           DamageCase{"fileHeader", Damage::fileHeader},
                                           DamageCase{"newestVisitsLeaf", Damage::newestVisitsLeaf},
                                           DamageCase{"fileAndLog", Damage::fileAndLog}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ostrel
