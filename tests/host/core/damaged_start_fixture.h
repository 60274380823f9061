#pragma once

// A restaurant's host started on its own data folder, with the means to seat tables, take
// orders, close and copy the file as a kill leaves it, and read back what the file holds.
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

#include <map>
#include <set>

namespace ostrel::test {

enum class Damage { counterSchemaPage, fileHeader, newestVisitsLeaf, fileAndLog };

class DamagedStartFixture : public ::testing::Test {
protected:
    QTemporaryDir home;
    QString data;
    std::set<QString> orders;
    // Acknowledged orders whose visit was never paid, each with its table.
    std::map<QString, std::int64_t> unpaid;

    DamagedStartFixture()
    {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("share").toUtf8());
        data = dataDirectory();
        ErrorLog::open(data);
        setErrorReporter([](std::exception_ptr) {});
    }
    ~DamagedStartFixture() override { setErrorReporter({}); }

    [[nodiscard]] QString live() const { return liveDatabase(data); }

    std::unique_ptr<HostCore> open()
    {
        return test::runTask(HostCore::open(data, [] { return std::make_unique<test::RecordingOutput>(); }));
    }
    static void close(std::unique_ptr<HostCore>& core)
    {
        test::runTask(core->dispose());
        test::processEvents();
        core.reset();
        test::processEvents();
    }

    QString order(HostCore& core, std::int64_t table, std::int64_t dish, bool acknowledge = true)
    {
        const QString id = QStringLiteral("order-%1").arg(orders.size() + 1);
        OrderRequest request{.id = id, .lines = {{.itemId = dish, .qty = 2}}};
        (void)test::runTask(core.floor.submitOrder(table, request));
        if (acknowledge)
            test::runTask(core.floor.setOrderStatus(id, LineStatus::accepted, LineStatus::pending));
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
        test::runTask(core.floor.addPayments(visitOf(live(), anOrder), {{.amount = 2000, .method = QStringLiteral("cash")}}));
        test::runTask(core.floor.closeVisit(table));
        std::erase_if(unpaid, [&](const auto& entry) { return entry.second == table; });
    }

    // Tables 1 and 2 seated and a backup made; then table 1 paid and seated again, tables 3
    // and 4 seated. The backup holds table 1's first visit open. `killed`: the file and its log
    // copied as a kill leaves them, with everything after the backup in the log alone.
    std::unique_ptr<HostCore> restaurant(const QString& killed)
    {
        auto core = open();
        const auto [tables, dish] = seat(*core, 6);
        const QString first = order(*core, tables[0], dish);
        order(*core, tables[1], dish);
        order(*core, tables[1], dish, false);
        (void)test::runTask(core->backups.backupNow());
        test::runTask(core->database.run([](Connection& db) { db.execute("PRAGMA wal_checkpoint(TRUNCATE)"); }));
        pay(*core, tables[0], first);
        order(*core, tables[0], dish);
        order(*core, tables[2], dish);
        order(*core, tables[3], dish);
        if (!killed.isEmpty())
            kill(killed);
        return core;
    }
    // `count` numbered tables and a dish.
    struct Seats {
        std::vector<std::int64_t> tables;
        std::int64_t dish = 0;
    };
    Seats seat(HostCore& core, int count)
    {
        test::runTask(core.floor.createNumberedTables(count));
        Seats seats;
        Connection(live()).query("SELECT id FROM dining_tables ORDER BY id", {}, [&](const ResultRow& r) { seats.tables.push_back(r.integer(0)); });
        const LText name({{QStringLiteral("en"), QStringLiteral("Dumplings")}, {QStringLiteral("mn"), QStringLiteral("Бууз")}});
        const std::int64_t category = test::runTask(core.menu.saveCategory(name));
        seats.dish = test::runTask(core.menu.saveItem(MenuItem{.categoryId = category, .name = name, .price = 1000}));
        return seats;
    }
    // The file and its log copied into `killed` as a kill leaves them while the host runs.
    void kill(const QString& killed) const
    {
        QDir().mkpath(killed);
        for (const QString& file : {live(), live() + "-wal"})
            EXPECT_TRUE(QFile::copy(file, killed + "/" + QFileInfo(file).fileName()));
    }
    // Puts what `kill` copied in the place of the closed host's files.
    void putKilledBack(const QString& killed) const
    {
        for (const QString& file : {live(), live() + "-wal", live() + "-shm"})
            QFile::remove(file);
        for (const QString& file : {live(), live() + "-wal"})
            ASSERT_TRUE(QFile::copy(killed + "/" + QFileInfo(file).fileName(), file));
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

    // The answer of /api/menu to each table's phone.
    static std::vector<int> menuAnswers(HostCore& core)
    {
        GuestProtocol protocol(core.serverServices().protocol());
        test::runTask(protocol.start());
        std::vector<int> answers;
        for (const TableCode& c : test::runTask(core.guests.codes())) {
            const auto answer = test::runTask(protocol.get("/api/menu", QUrlQuery(QStringLiteral("table=") + c.code)));
            answers.push_back(answer ? answer->status : 0);
        }
        test::runTask(protocol.stop());
        return answers;
    }
};


} // namespace ostrel::test
