// Starts of the host core on a restaurant's file damaged in the ways that once lost orders from
// the floor or broke the menu: the start keeps every order, the menu and the phones' menu work,
// and every acknowledged unpaid order sits on a table in use.
#include "damaged_start_fixture.h"

#include "host/db/write_ahead_log.h"

#include <QtEndian>

#include <random>

namespace ostrel {
namespace {

using test::runTask;
using test::Damage;
using test::DamagedStartFixture;

struct DamageCase {
    const char* name;
    Damage damage;
};

class DamagedStartTest : public DamagedStartFixture, public ::testing::WithParamInterface<DamageCase> {};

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
        putKilledBack(killed);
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
    ASSERT_TRUE(core->notice.recovery());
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

// A busy evening killed with the file and its log both damaged: the backup is older than the
// newest orders, some orders are in the log alone, and one transaction of the log is damaged.
class FileAndLogTest : public DamagedStartFixture, public ::testing::WithParamInterface<DamageCase> {
protected:
    // The order whose submission the damaged frame belongs to.
    QString damagedOrder;
    std::map<std::string, std::set<std::int64_t>> rows;
    // The rows the damaged transaction wrote: the order's lines and the visit it may have opened.
    std::set<std::pair<std::string, std::int64_t>> ofDamaged;

    // 12 tables, 240 acknowledged orders, each table's party paying after its fourth; a backup
    // after the 100th, the log folded into the file after the 200th, the rest in the log alone.
    // The file and its log as a kill leaves them, with the first frame of the 220th order's
    // submission damaged.
    void killedEvening(const QString& killed, bool withLog)
    {
        auto core = open();
        const auto [tables, dish] = seat(*core, 12);
        std::map<std::int64_t, int> onTable;
        qint64 damagedFrame = 0;
        for (int i = 1; i <= 240; ++i) {
            const std::int64_t table = tables[std::size_t(i) % tables.size()];
            if (i == 220 && withLog) {
                damagedFrame = (QFileInfo(live() + "-wal").size() - 32) / (24 + 4096);
                damagedOrder = QStringLiteral("order-%1").arg(orders.size() + 1);
            }
            const QString id = order(*core, table, dish);
            if (++onTable[table] % 4 == 0)
                pay(*core, table, id);
            if (i == 100)
                (void)runTask(core->backups.backupNow());
            if (i == 200 || (i == 240 && !withLog))
                runTask(core->database.run([](Connection& db) { db.execute("PRAGMA wal_checkpoint(TRUNCATE)"); }));
        }
        for (const std::string table : {"visits", "payments", "order_lines"})
            rows[table] = idsOf(table);
        if (withLog) {
            ofDamaged.emplace("visits", visitOf(live(), damagedOrder));
            Connection(live()).query("SELECT id FROM order_lines WHERE order_id = ?", {utf8(damagedOrder)},
                                     [&](const ResultRow& r) { ofDamaged.emplace("order_lines", r.integer(0)); });
        }
        kill(killed);
        close(core);
        putKilledBack(killed);
        if (!withLog)
            return;
        const LogFrames frames = readLogFrames(live() + "-wal");
        ASSERT_EQ(frames.written, frames.replayed);
        ASSERT_EQ(frames.written, (QFileInfo(live() + "-wal").size() - 32) / (24 + 4096)) << "the log never started over";
        QFile log(live() + "-wal");
        ASSERT_TRUE(log.open(QIODevice::ReadWrite));
        log.seek(32 + damagedFrame * (24 + 4096) + 24 + 200);
        log.write(QByteArray(40, '\x5A'));
    }
};

TEST_P(FileAndLogTest, EveryAcknowledgedOrderButTheDamagedTransactionsStaysAndTheNoticeCountsRows)
{
    const QString killed = home.filePath("killed");
    // The page is found on a copy, since opening the file itself would fold its log in.
    const QString probe = home.filePath("probe.sqlite");
    const bool withLog = GetParam().damage == Damage::fileAndLog;
    killedEvening(killed, withLog);
    ASSERT_TRUE(QFile::copy(killed + "/" + QFileInfo(live()).fileName(), probe));
    if (withLog) {
        test::scramblePage(live(), pageOf(probe, "name = 'orders' AND pagetype = 'leaf' ORDER BY path LIMIT 1"));
    } else {
        // The cells of the newest visits, which the backup lacks, lie at the start of the page's
        // cell area: their orders stay and their visits are made again from them.
        const qint64 page = pageOf(probe, "name = 'visits' ORDER BY path DESC LIMIT 1");
        QFile file(live());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        file.seek((page - 1) * 4096 + 5);
        const quint16 cells = qFromBigEndian<quint16>(file.read(2).constData());
        file.close();
        test::scrambleBytes(live(), (page - 1) * 4096 + cells, 120);
    }

    auto core = open();
    ASSERT_TRUE(core->notice.recovery() && core->notice.recovery()->salvaged);
    std::set<QString> kept;
    Connection(live()).query("SELECT id FROM orders", {}, [&](const ResultRow& r) { kept.insert(r.text(0)); });
    for (const QString& id : orders)
        EXPECT_TRUE(kept.contains(id) || id == damagedOrder) << id.toStdString();
    EXPECT_EQ(problems("foreign_key_check"), std::vector<std::string>{});
    std::int64_t bare = -1;
    Connection(live()).query("SELECT COUNT(*) FROM orders o WHERE NOT EXISTS (SELECT 1 FROM order_lines l WHERE l.order_id = o.id)",
                             {}, [&](const ResultRow& r) { bare = r.integer(0); });
    EXPECT_EQ(bare, 0) << "every order keeps its lines";
    for (const auto& [table, ids] : rows) {
        const std::set<std::int64_t> now = idsOf(table);
        for (const std::int64_t id : ids)
            EXPECT_TRUE(now.contains(id) || ofDamaged.contains({table, id})) << table << " " << id;
    }
    for (const auto& [id, table] : unpaid) {
        std::int64_t onTable = 0;
        Connection(live()).query("SELECT COUNT(*) FROM orders o JOIN visits v ON v.id = o.visit_id "
                                 "WHERE o.id = ? AND v.closed_at IS NULL AND v.table_id = ?",
                                 {utf8(id), table}, [&](const ResultRow& r) { onTable = r.integer(0); });
        EXPECT_TRUE(onTable == 1 || id == damagedOrder) << id.toStdString() << " is on an open visit of its table";
    }
    // The notice counts rows: none is lost that is there, and what it names as kept or put
    // back is there; the log's whole transactions may add more.
    for (const TableSalvage& table : *core->notice.recovery()->salvaged) {
        EXPECT_EQ(table.lost, 0) << table.table;
        if (std::find(std::begin(kSalvageKeyTables), std::end(kSalvageKeyTables), table.table) == std::end(kSalvageKeyTables))
            continue;
        std::int64_t now = 0;
        Connection(live()).query("SELECT COUNT(*) FROM " + table.table, {}, [&](const ResultRow& r) { now = r.integer(0); });
        if (withLog)
            EXPECT_LE(table.kept + table.fromBackup, now) << table.table;
        else
            EXPECT_EQ(table.kept + table.fromBackup, now) << table.table;
    }
    close(core);
}

INSTANTIATE_TEST_SUITE_P(Damages, FileAndLogTest,
                         ::testing::Values(DamageCase{"oldestOrdersLeafAndLog", Damage::fileAndLog},
                                           DamageCase{"newestVisitsLeaf", Damage::newestVisitsLeaf}),
                         [](const auto& info) { return std::string(info.param.name); });

// A restaurant with its name set, a dish whose description spills into an overflow page and a
// plain one, four tables and a backup; then an order the backup does not hold. The file is
// closed and compacted, so each value is stored once.
class DamagedValueTest : public DamagedStartFixture {
protected:
    static constexpr const char* kName = "Steppe Kitchen";
    QString description = QString(5000, u'x') + QStringLiteral("-the end");

    void makeRestaurant()
    {
        auto core = open();
        runTask(core->floor.createNumberedTables(4));
        RestaurantSettings settings;
        settings.name = QString::fromLatin1(kName);
        settings.currencyCode = QStringLiteral("EUR");
        runTask(core->settings.saveRestaurant(settings));
        const std::int64_t category = runTask(core->menu.saveCategory(LText({{QStringLiteral("en"), QStringLiteral("Mains")}})));
        const std::int64_t dish = runTask(core->menu.saveItem(MenuItem{.categoryId = category,
                                                                       .name = LText({{QStringLiteral("en"), QStringLiteral("Buuz")}}),
                                                                       .description = LText({{QStringLiteral("en"), description}}),
                                                                       .price = 1000}));
        (void)runTask(core->menu.saveItem(
            MenuItem{.categoryId = category, .name = LText({{QStringLiteral("en"), QStringLiteral("Tea")}}), .price = 300}));
        (void)runTask(core->backups.backupNow());
        std::int64_t table = 0;
        Connection(live()).query("SELECT MIN(id) FROM dining_tables", {}, [&](const ResultRow& r) { table = r.integer(0); });
        order(*core, table, dish);
        close(core);
        Connection(live()).execute("VACUUM");
    }

    // One byte of the first page of `pages` that holds `marker` turned into a control character.
    void damageValue(const std::string& pages, const QByteArray& marker) const
    {
        std::vector<qint64> numbers;
        Connection(live()).query("SELECT pageno FROM dbstat WHERE " + pages, {}, [&](const ResultRow& r) { numbers.push_back(r.integer(0)); });
        QFile file(live());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        for (const qint64 page : numbers) {
            file.seek((page - 1) * 4096);
            const qsizetype at = file.read(4096).indexOf(marker);
            if (at < 0)
                continue;
            file.seek((page - 1) * 4096 + at + 1);
            file.write("\x1B", 1);
            return;
        }
        FAIL() << "no page holds " << marker.toStdString();
    }

    [[nodiscard]] static TableSalvage salvagedOf(const Recovery& recovery, const std::string& table)
    {
        for (const TableSalvage& t : *recovery.salvaged)
            if (t.table == table)
                return t;
        return {};
    }
};

TEST_F(DamagedValueTest, ADamagedDescriptionAndSettingsComeBackFromTheBackupAndEveryPhoneGetsTheMenu)
{
    makeRestaurant();
    damageValue("name = 'items' AND pagetype = 'overflow'", "-the end");
    damageValue("name = 'settings'", kName);

    auto core = open();
    ASSERT_TRUE(core->notice.recovery() && core->notice.recovery()->salvaged);
    for (const char* table : {"items", "settings"}) {
        const TableSalvage noted = salvagedOf(*core->notice.recovery(), table);
        EXPECT_EQ(noted.fromBackup, 1) << table;
        EXPECT_EQ(noted.lost, 0) << table;
        EXPECT_TRUE(noted.damaged) << table;
    }
    EXPECT_TRUE(core->notice.recovery()->backup);
    std::int64_t kept = 0;
    Connection(live()).query("SELECT COUNT(*) FROM orders", {}, [&](const ResultRow& r) { kept = r.integer(0); });
    EXPECT_EQ(kept, 1) << "the order newer than the backup stays";

    const MenuSnapshot menu = runTask(core->menu.snapshot());
    EXPECT_EQ(menu.settings.name, QString::fromLatin1(kName));
    EXPECT_EQ(menu.settings.currencyCode, QStringLiteral("EUR"));
    ASSERT_EQ(menu.items.size(), 2U);
    EXPECT_EQ(menu.items.front().description.of(QStringLiteral("en")), description);
    const std::vector<int> answers = menuAnswers(*core);
    EXPECT_GE(answers.size(), 4U);
    EXPECT_EQ(answers, std::vector<int>(answers.size(), 200));
    close(core);
}

TEST_F(DamagedValueTest, RandomDamageNeverStopsThePhonesMenu)
{
    makeRestaurant();
    const QString pristine = home.filePath("pristine");
    QDir().mkpath(pristine + "/backups");
    const QStringList backups = QDir(backupFolder(data)).entryList(QDir::Files);
    for (const QString& name : backups)
        ASSERT_TRUE(QFile::copy(backupFolder(data) + "/" + name, pristine + "/backups/" + name));
    QFile original(live());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    original.close();

    std::mt19937 random(57);
    int recovered = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        QDir(backupFolder(data)).removeRecursively();
        QDir().mkpath(backupFolder(data));
        for (const QString& name : backups)
            ASSERT_TRUE(QFile::copy(pristine + "/backups/" + name, backupFolder(data) + "/" + name));
        for (const QString& file : {live() + "-wal", live() + "-shm", data + "/recovered.json"})
            QFile::remove(file);
        QByteArray damaged = bytes;
        // Where something is stored: a page's free space is zeroed and nothing reads it.
        qsizetype at = 0;
        while (at == 0 || bytes[at] == 0 || bytes[at + 8] == 0)
            at = 100 + qsizetype(random() % std::uint32_t(bytes.size() - 120));
        for (qsizetype i = at; i < at + 16; ++i)
            damaged[i] = char(damaged[i] ^ char(random() % 255 + 1));
        QFile file(live());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();

        auto core = open();
        recovered += core->notice.recovery() ? 1 : 0;
        const std::vector<int> answers = menuAnswers(*core);
        EXPECT_FALSE(answers.empty());
        EXPECT_EQ(answers, std::vector<int>(answers.size(), 200)) << "damage at " << at;
        close(core);
    }
    EXPECT_GE(recovered, 15) << "most damage is found";
}

TEST_F(DamagedStartFixture, ARowThatStopsReadingWhileTheHostRunsIsLeftOutOfTheMenuAndLoggedOnce)
{
    auto core = restaurant(QString());
    std::vector<QString> reported;
    setErrorReporter([&](std::exception_ptr error) { reported.push_back(errorMessage(error)); });
    const LText name({{QStringLiteral("en"), QStringLiteral("Tea")}});
    const std::int64_t tea = runTask(core->menu.saveItem(MenuItem{.categoryId = runTask(core->menu.snapshot()).items.front().categoryId,
                                                                  .name = name, .price = 300}));
    runTask(core->database.run([tea](Connection& db) {
        db.execute("UPDATE items SET description = '{\"en\":\"\x1B\"}' WHERE id = ?", {tea});
    }));
    for (int build = 0; build < 2; ++build) {
        (void)runTask(core->settings.bumpMenuVersion());
        const MenuSnapshot menu = runTask(core->menu.snapshot());
        EXPECT_EQ(menu.items.size(), 1U);
        EXPECT_NE(menu.items.front().id, tea);
        const std::vector<int> answers = menuAnswers(*core);
        EXPECT_EQ(answers, std::vector<int>(answers.size(), 200));
    }
    ASSERT_EQ(reported.size(), 1U);
    EXPECT_TRUE(reported.front().contains(QStringLiteral("items"))) << reported.front().toStdString();
    setErrorReporter([](std::exception_ptr) {});
    close(core);
}

} // namespace
} // namespace ostrel
