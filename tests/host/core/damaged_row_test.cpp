// One value of a sound file changed with SQL, as a disk that damages one value leaves it: no list,
// state or sign-in depends on that one row, and a start takes the value back from the backup.
#include "damaged_start_fixture.h"

#include "support/memory_phone_link.h"

namespace ostrel {
namespace {

using test::runTask;

struct DamagedRow {
    const char* name;
    // The table whose one row the damage makes unreadable.
    const char* table;
    // The settings key of the row, which the notice names; none for a row of another table.
    const char* key;
    // Run on the file; ?1 is the first order's id, ?2 its visit.
    const char* sql;
    // Whether the damage may take the first order off a list while the host runs: the order's own
    // row, its visit, or its one line, without which the kitchen has nothing of it to make.
    bool hidesFirstOrder;
};

const DamagedRow kDamagedRows[] = {
    {"lineOptions", "order_lines", nullptr, "UPDATE order_lines SET modifiers = char(27) || substr(modifiers, 2) WHERE order_id = ?1", true},
    {"orderTime", "orders", nullptr, "UPDATE orders SET created_at = 'x' || created_at WHERE id = ?1", true},
    {"lineStatus", "order_lines", nullptr, "UPDATE order_lines SET status = char(27) || substr(status, 2) WHERE order_id = ?1", true},
    {"visitTip", "visits", nullptr, "UPDATE visits SET tip = 'ten' WHERE id = ?2", true},
    {"paymentAmount", "payments", nullptr, "UPDATE payments SET amount = 'five hundred' WHERE visit_id = ?2", false},
    {"tableCodes", "settings", "guestCodes", "UPDATE settings SET value = char(27) || substr(value, 2) WHERE key = 'guestCodes'", false},
    {"printers", "settings", "printing", "UPDATE settings SET value = char(27) || substr(value, 2) WHERE key = 'printing'", false},
    {"pinHash", "staff", nullptr, "UPDATE staff SET pin_hash = substr(pin_hash, 1, 30) || char(27) || substr(pin_hash, 32)", false},
    {"promotions", "settings", "promotions", "UPDATE settings SET value = char(27) || substr(value, 2) WHERE key = 'promotions'", false},
    {"triviaQuestions", "settings", "triviaQuestions", "UPDATE settings SET value = char(27) || substr(value, 2) WHERE key = 'triviaQuestions'", false},
    {"dishTranslations", "items", nullptr, "UPDATE items SET name = char(27) || substr(name, 2)", false},
};

constexpr const char* kOwnerPin = "4821";

class DamagedRestaurant : public test::DamagedStartFixture {
protected:
    std::int64_t owner = 0;
    std::vector<std::int64_t> tables;
    std::vector<TableCode> codes;
    QString first;

    // Four tables, an owner, a printer (of no tickets: drawing one needs a window system), a promotion, a trivia question, a dish in two languages,
    // an acknowledged order on each of the first three tables and a part payment on the first;
    // then a backup.
    std::unique_ptr<HostCore> restaurant()
    {
        auto core = open();
        const auto seats = seat(*core, 4);
        tables = seats.tables;
        runTask(core->printing.saveSettings(
            PrintSettings{{PrinterConfig{.id = QStringLiteral("p1"), .name = QStringLiteral("Bar"), .address = QStringLiteral("192.0.2.10"), .kitchenTickets = false}},
                          KitchenPrintTrigger::onAccept,
                          QStringLiteral("en")}));
        runTask(core->promotions.save(Promotion{.id = QStringLiteral("happy"), .name = LText({{QStringLiteral("en"), QStringLiteral("Happy hour")}}), .percentOff = 10}));
        runTask(core->trivia.saveQuestions({TriviaQuestion{.text = LText({{QStringLiteral("en"), QStringLiteral("Capital?")}}),
                                                           .answers = {LText({{QStringLiteral("en"), QStringLiteral("Ulaanbaatar")}}),
                                                                       LText({{QStringLiteral("en"), QStringLiteral("Darkhan")}})},
                                                           .correct = 0}}));
        first = order(*core, tables[0], seats.dish);
        order(*core, tables[1], seats.dish);
        order(*core, tables[2], seats.dish);
        runTask(core->floor.addPayments(visitOf(live(), first), {{.amount = 500, .method = QStringLiteral("cash")}}));
        codes = runTask(core->guests.codes());
        // Last: from the first member on, changes need a member who may make them.
        owner = runTask(core->staff.addStaff(QStringLiteral("Owner"), QString::fromLatin1(kOwnerPin), StaffRole::owner));
        (void)runTask(core->backups.backupNow());
        return core;
    }

};

class DamagedRowTest : public DamagedRestaurant, public ::testing::WithParamInterface<DamagedRow> {
protected:
    // The damage's statement with its values, run wherever the file is open.
    [[nodiscard]] std::function<void(Connection&)> damage() const
    {
        const std::string sql = GetParam().sql;
        SqlArgs args;
        if (sql.find("?1") != std::string::npos || sql.find("?2") != std::string::npos)
            args.emplace_back(utf8(first));
        if (sql.find("?2") != std::string::npos)
            args.emplace_back(visitOf(live(), first));
        return [sql, args](Connection& db) { db.execute(sql, args); };
    }

    static std::set<QString> idsOf(const std::vector<Order>& orders)
    {
        std::set<QString> ids;
        for (const Order& o : orders)
            ids.insert(o.id);
        return ids;
    }

    // Every order but `missing` on the kitchen's list, the Orders list, the Tables list; a phone
    // of the last table gets its table's state.
    void expectEveryOrderBut(HostCore& core, const std::optional<QString>& missing)
    {
        std::set<QString> expected = orders;
        if (missing)
            expected.erase(*missing);
        const auto holds = [&](const std::set<QString>& ids) {
            return std::all_of(expected.begin(), expected.end(), [&](const QString& id) { return ids.contains(id); });
        };
        EXPECT_TRUE(holds(idsOf(runTask(core.floor.kitchenOrders())))) << "the kitchen";
        EXPECT_TRUE(holds(idsOf(runTask(core.floor.openOrders())))) << "the Orders page";
        std::vector<Order> onTables;
        for (const TableOverview& table : runTask(core.floor.overview()))
            onTables.insert(onTables.end(), table.orders.begin(), table.orders.end());
        EXPECT_TRUE(holds(idsOf(onTables))) << "the Tables page";

        GuestProtocol protocol(core.serverServices().protocol());
        runTask(protocol.start());
        auto link = std::make_shared<test::MemoryPhoneLink>();
        runTask(protocol.connect(GuestCaller{QStringLiteral("guest:abcdefgh"), tables[3], QStringLiteral("guest:abcdefgh")}, link));
        EXPECT_TRUE(link->types().contains(QStringLiteral("table.state"))) << link->types().join(u' ').toStdString();
        runTask(protocol.stop());
    }

    void expectTakenBack(HostCore& core);
};

TEST_P(DamagedRowTest, WhileTheHostRunsTheRowAloneIsLeftOutAndLoggedOnce)
{
    auto core = restaurant();
    std::vector<QString> reported;
    setErrorReporter([&](std::exception_ptr error) { reported.push_back(errorMessage(error)); });
    runTask(core->database.run(damage()));
    const std::optional<QString> hidden = GetParam().hidesFirstOrder ? std::optional(first) : std::nullopt;
    expectEveryOrderBut(*core, hidden);
    expectEveryOrderBut(*core, hidden);
    EXPECT_EQ(runTask(core->guests.codes()), codes) << "every printed card still works";
    const auto aboutTable = std::count_if(reported.begin(), reported.end(), [](const QString& text) {
        return text.contains(QStringLiteral("A row of %1 ").arg(QString::fromLatin1(GetParam().table)));
    });
    // The lists read orders, lines, visits and payments; the other rows may not be read at all.
    const std::set<std::string> listed{"orders", "order_lines", "visits", "payments"};
    if (listed.contains(GetParam().table))
        EXPECT_EQ(aboutTable, 1) << reported.size();
    else
        EXPECT_LE(aboutTable, 1) << reported.size();
    setErrorReporter([](std::exception_ptr) {});
    close(core);
}

// The start after the damage: the row is back from a backup and named, and nothing depends on it.
void DamagedRowTest::expectTakenBack(HostCore& core)
{
    ASSERT_TRUE(core.notice.recovery() && core.notice.recovery()->salvaged);
    const auto& salvaged = *core.notice.recovery()->salvaged;
    const auto named = std::find_if(salvaged.begin(), salvaged.end(), [](const TableSalvage& t) { return t.table == GetParam().table; });
    ASSERT_NE(named, salvaged.end());
    EXPECT_EQ(named->fromBackup, 1) << "the notice counts the row taken back";
    EXPECT_EQ(named->lost, 0);
    ASSERT_EQ(named->takenBack.size(), 1U) << "and names it";
    if (GetParam().key) {
        EXPECT_EQ(named->takenBack.front(), GetParam().key);
    }
    EXPECT_TRUE(named->setAside.empty());
    expectEveryOrderBut(core, std::nullopt);
    EXPECT_EQ(runTask(core.guests.codes()), codes) << "every printed card still works";
    EXPECT_EQ(runTask(core.printing.settings()).printers.size(), 1U);
    EXPECT_TRUE(runTask(core.staff.verifyPin(QString::fromLatin1(kOwnerPin))));
    EXPECT_EQ(runTask(core.promotions.all()).size(), 1U);
    EXPECT_EQ(runTask(core.trivia.questions()).size(), 1U);
    const MenuSnapshot menu = runTask(core.menu.snapshot());
    ASSERT_EQ(menu.items.size(), 1U);
    EXPECT_EQ(menu.items.front().name.of(QStringLiteral("mn")), QStringLiteral("Бууз"));
}

TEST_P(DamagedRowTest, AStartTakesTheValueBackFromTheBackupAndNamesIt)
{
    auto core = restaurant();
    close(core);
    {
        Connection db(live());
        damage()(db);
    }
    EXPECT_EQ(problems("integrity_check"), std::vector<std::string>{"ok"});

    core = open();
    expectTakenBack(*core);
    close(core);
}

TEST_P(DamagedRowTest, AValueTheNewestBackupHoldsDamagedTooComesFromAnOlderOne)
{
    auto core = restaurant();
    (void)runTask(core->backups.backupNow());
    close(core);
    const QFileInfoList backups = listBackups(data);
    ASSERT_GE(backups.size(), 2);
    for (const QString& file : {live(), backups.front().filePath()}) {
        Connection db(file);
        damage()(db);
    }

    core = open();
    expectTakenBack(*core);
    close(core);
}

// A list staff edit, damaged while the host runs, is read from the backup; a save keeps it and
// the damaged value is kept aside, never written over with a list of one.
TEST_F(DamagedRestaurant, PromotionsAndQuestionsDamagedWhileTheHostRunsComeFromTheBackupAndASaveKeepsThem)
{
    auto core = restaurant();
    const auto damageValue = [&](const char* key) {
        runTask(core->database.run([key = std::string(key)](Connection& db) {
            db.execute("UPDATE settings SET value = char(27) || substr(value, 2) WHERE key = ?", {key});
        }));
    };
    damageValue("promotions");
    damageValue("triviaQuestions");

    EXPECT_EQ(runTask(core->promotions.all()).size(), 1U);
    runTask(core->promotions.save(Promotion{.id = QStringLiteral("late"), .name = LText({{QStringLiteral("en"), QStringLiteral("Late")}}),
                                            .percentOff = 5},
                                  owner));
    const std::vector<Promotion> promotions = runTask(core->promotions.all());
    ASSERT_EQ(promotions.size(), 2U);
    EXPECT_EQ(promotions.front().id, QStringLiteral("happy"));

    runTask(core->trivia.saveQuestion(std::nullopt, TriviaQuestion{.text = LText({{QStringLiteral("en"), QStringLiteral("River?")}}),
                                                                   .answers = {LText({{QStringLiteral("en"), QStringLiteral("Tuul")}}),
                                                                               LText({{QStringLiteral("en"), QStringLiteral("Nile")}})},
                                                                   .correct = 0}));
    EXPECT_EQ(runTask(core->trivia.questions()).size(), 2U);

    for (const char* aside : {"promotionsUnreadable", "triviaQuestionsUnreadable"}) {
        const std::optional<QString> kept = runTask(core->settings.getValue(QString::fromLatin1(aside)));
        ASSERT_TRUE(kept) << aside;
        EXPECT_TRUE(kept->startsWith(QChar(27))) << "the damaged value itself is kept";
    }
    close(core);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedRowTest, ::testing::ValuesIn(kDamagedRows),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ostrel
