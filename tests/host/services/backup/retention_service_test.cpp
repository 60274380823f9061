/*
 * Checks which guest data the purge deletes or empties, and by which time it judges age. The
 * service keeps a retention clock in the settings that can lag behind the computer's and catches
 * up while the program runs. The fixture therefore has a wall clock and a stopwatch: runFor moves
 * both, while storing an older clock plays a computer that was off. Tests insert rows of chosen
 * ages, purge, and read the tables with plain SQL. The last test makes one step fail to show that
 * the purge is all or nothing.
 */
#include "host/services/backup/retention_service.h"

#include "core/iso_time.h"
#include "host/db/database.h"
#include "host/db/sql/sql_error.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/guest_tables.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/db/tables/visit_tables.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "host/services/staff/settings_fixture.h"
#include "support/run_task.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

// The database and settings come from the base class, so they exist before the members here and
// are still there when the destructor closes the database.
class RetentionServiceTest : public test::SettingsFixture {
protected:
    QDateTime now = QDateTime(QDate(2026, 5, 4), QTime(12, 0));
    std::chrono::milliseconds ticks{0};
    RetentionService retention{db, settings, [this] { return now; }, Stopwatch::started([this] { return ticks; })};
    std::int64_t table = test::runTask(db.run([](Connection& c) {
        return insertRow(c, DiningTablesCompanion().set<&DiningTableRow::label>(QStringLiteral("T1")));
    }));

    ~RetentionServiceTest() override { test::runTask(db.close()); }

    template <typename Fn>
    auto run(Fn fn)
    {
        return test::runTask(db.run(std::move(fn)));
    }
    void purge() { test::runTask(retention.purge()); }
    // Plays time in which the program runs. The stopwatch tells the service how much running time
    // lies between two purges.
    void runFor(std::chrono::milliseconds time)
    {
        now = now.addMSecs(time.count());
        ticks += time;
    }
    [[nodiscard]] std::optional<QDateTime> storedClock()
    {
        const auto text = test::runTask(settings.getValue(QString::fromLatin1(RetentionService::kClockKey)));
        return text ? parseIsoTime(*text) : std::nullopt;
    }
    void storeClock(const QDateTime& time)
    {
        test::runTask(settings.setValue(QString::fromLatin1(RetentionService::kClockKey), isoUtc(time)));
    }
    // Counts from now at the moment of the call, so after runFor the same number gives a later
    // date. Tests that compare across runFor keep the date in a variable.
    [[nodiscard]] QDateTime daysAgo(int days) const { return now.addDays(-days); }

    // Without a closing time the column is left unset, which makes the visit an open one.
    std::int64_t visit(const QDateTime& opened, std::optional<QDateTime> closed, const QString& feedback = {})
    {
        return run([=, tableId = table](Connection& c) {
            auto values = VisitsCompanion()
                              .set<&Visit::tableId>(tableId)
                              .set<&Visit::openedAt>(opened)
                              .set<&Visit::feedback>(feedback);
            if (closed)
                values.set<&Visit::closedAt>(closed);
            return insertRow(c, values);
        });
    }
    // Orders are dated 60 days back whatever their visit, so differences between them after a
    // purge come from the visit and not from the order's own age.
    void order(const QString& id, std::int64_t visitId, const QString& text)
    {
        run([id, visitId, text, tableId = table, created = daysAgo(60)](Connection& c) {
            insertRow(c, OrdersCompanion()
                             .set<&OrderRow::id>(id)
                             .set<&OrderRow::visitId>(visitId)
                             .set<&OrderRow::tableId>(tableId)
                             .set<&OrderRow::createdAt>(created)
                             .set<&OrderRow::phone>(QStringLiteral("phone-") + id)
                             .set<&OrderRow::note>(text)
                             .set<&OrderRow::guestName>(text));
            insertRow(c, OrderLinesCompanion()
                             .set<&OrderLine::orderId>(id)
                             .set<&OrderLine::itemId>(1)
                             .set<&OrderLine::name>(LText::single(QStringLiteral("en"), QStringLiteral("Tea")))
                             .set<&OrderLine::unitPrice>(300)
                             .set<&OrderLine::qty>(1)
                             .set<&OrderLine::note>(text)
                             .set<&OrderLine::status>(LineStatus::served));
        });
    }
    void chat(const QString& body, const QDateTime& created, bool reported, bool deleted)
    {
        run([=, tableId = table](Connection& c) {
            auto values = ChatMessagesCompanion()
                              .set<&ChatMessageRow::fromTableId>(tableId)
                              .set<&ChatMessageRow::body>(body)
                              .set<&ChatMessageRow::createdAt>(created)
                              .set<&ChatMessageRow::reported>(reported);
            if (deleted)
                values.set<&ChatMessageRow::deletedAt>(created);
            insertRow(c, values);
        });
    }
    void audit(const QString& action, const QString& details, const QDateTime& created)
    {
        run([=](Connection& c) {
            insertRow(c, AuditLogCompanion()
                             .set<&AuditRow::action>(action)
                             .set<&AuditRow::details>(details)
                             .set<&AuditRow::createdAt>(created));
        });
    }
    [[nodiscard]] QStringList texts(std::string sql)
    {
        return run([sql](Connection& c) {
            QStringList out;
            c.query(sql, {}, [&](const ResultRow& r) { out.append(r.text(0)); });
            return out;
        });
    }
};

TEST_F(RetentionServiceTest, ANewInstallationPurgesByTheComputersTimeAndStoresNoClock)
{
    // With neither a stored clock nor a visit to start from, the computer's time decides: the
    // message from two days ago goes, the one 60 seconds old stays.
    chat(QStringLiteral("two days old"), daysAgo(2), false, false);
    chat(QStringLiteral("new"), now.addSecs(-60), false, false);
    purge();
    EXPECT_EQ(texts("SELECT body FROM chat_messages"), QStringList{"new"});
    EXPECT_EQ(storedClock(), std::nullopt);
}

TEST_F(RetentionServiceTest, TheFirstClockIsTheNewestVisitsOpeningButNeverAheadOfNow)
{
    visit(daysAgo(40), daysAgo(39));
    visit(daysAgo(3), daysAgo(2));
    purge();
    EXPECT_EQ(storedClock(), daysAgo(3));

    // A new service takes its first reading again. The garbled text counts as no clock, so the
    // newest opening is used; it lies 2 days ahead and is therefore cut to now.
    RetentionService fresh{db, settings, [this] { return now; }, Stopwatch::started([this] { return ticks; })};
    test::runTask(settings.setValue(QString::fromLatin1(RetentionService::kClockKey), QStringLiteral("garbled")));
    visit(now.addDays(2), std::nullopt);
    test::runTask(fresh.purge());
    EXPECT_EQ(storedClock(), now);
}

TEST_F(RetentionServiceTest, AfterTenDaysOffTheClockCatchesUpADayPerHourOfRunning)
{
    // The stored clock stands ten days back, so by it the message is only 31 - 10 = 21 days old.
    const QDateTime stored = daysAgo(10);
    storeClock(stored);
    // 30 days old by the retention clock only once it has caught up by ten days.
    chat(QStringLiteral("reported"), daysAgo(31), true, false);
    purge();
    EXPECT_EQ(storedClock(), stored) << "the first reading uses the stored clock as it is";

    // Each hour of running moves the stored clock by a day. After 9 hours the message is exactly
    // 30 days old by that clock and stays; after 10 it is 31 and goes.
    for (int hour = 1; hour <= 10; ++hour) {
        runFor(1h);
        purge();
        EXPECT_EQ(storedClock(), stored.addDays(hour)) << "hour " << hour;
        EXPECT_EQ(texts("SELECT body FROM chat_messages").size(), hour < 10 ? 1 : 0) << "hour " << hour;
    }
    // An eleventh full day would put the clock 24 hours past the starting time, but now has moved
    // only 11 hours, so the clock stops at now.
    runFor(1h);
    purge();
    EXPECT_EQ(storedClock(), now) << "caught up with the computer's clock, never past it";
}

TEST_F(RetentionServiceTest, AClockSetBackIsUsedWithoutChangingTheStoredClock)
{
    // The stored clock is five days ahead, as after the computer's clock was set back. The purge
    // uses the earlier time and leaves the later one stored.
    const QDateTime stored = now.addDays(5);
    storeClock(stored);
    chat(QStringLiteral("two days old"), daysAgo(2), false, false);
    purge();
    EXPECT_EQ(storedClock(), stored);
    EXPECT_TRUE(texts("SELECT body FROM chat_messages").isEmpty()) << "purged by the computer's time";
}

TEST_F(RetentionServiceTest, EachKindOfGuestDataIsPurgedByItsRule)
{
    storeClock(now);
    // A message deleted by staff goes at the next purge, even after 60 seconds. An ordinary one
    // lasts a day, and 86,401 seconds is one second more. A reported one lasts 30 days, so 29
    // stays and 31 goes.
    chat(QStringLiteral("deleted by staff"), now.addSecs(-60), false, true);
    chat(QStringLiteral("yesterday's"), now.addSecs(-86'401), false, false);
    chat(QStringLiteral("reported"), daysAgo(29), true, false);
    chat(QStringLiteral("reported long ago"), daysAgo(31), true, false);
    chat(QStringLiteral("today's"), now.addSecs(-3600), false, false);

    // For visits the 30 days run from the closing. The open visit began 45 days ago and keeps its
    // texts because it has not ended.
    const auto oldVisit = visit(daysAgo(32), daysAgo(31), QStringLiteral("lovely"));
    const auto recentVisit = visit(daysAgo(11), daysAgo(10), QStringLiteral("fine"));
    const auto openVisit = visit(daysAgo(45), std::nullopt);
    order(QStringLiteral("old"), oldVisit, QStringLiteral("no onions"));
    order(QStringLiteral("recent"), recentVisit, QStringLiteral("extra hot"));
    order(QStringLiteral("open"), openVisit, QStringLiteral("for Anna"));

    run([this, tableId = table](Connection& c) {
        for (int days : {31, 29}) {
            insertRow(c, ServiceRequestsCompanion()
                             .set<&ServiceRequestRow::tableId>(tableId)
                             .set<&ServiceRequestRow::type>(QStringLiteral("waiter"))
                             .set<&ServiceRequestRow::createdAt>(daysAgo(days))
                             .set<&ServiceRequestRow::note>(QStringLiteral("note %1").arg(days)));
            insertRow(c, GiftsCompanion()
                             .set<&GiftRow::id>(QStringLiteral("gift-%1").arg(days))
                             .set<&GiftRow::fromTableId>(tableId)
                             .set<&GiftRow::toTableId>(tableId)
                             .set<&GiftRow::message>(QStringLiteral("message %1").arg(days))
                             .set<&GiftRow::line>(QStringLiteral("{}"))
                             .set<&GiftRow::itemName>(LText::single(QStringLiteral("en"), QStringLiteral("Tea")))
                             .set<&GiftRow::qty>(1)
                             .set<&GiftRow::total>(300)
                             .set<&GiftRow::status>(GiftStatus::pending)
                             .set<&GiftRow::createdAt>(daysAgo(days)));
        }
    });
    // Of the entries 31 days old, the song title is emptied and the rating is cut to the part
    // before its first separator. The other two kinds must stay whole at the same age.
    audit(QStringLiteral("song_requested"), QStringLiteral("Volare"), daysAgo(31));
    audit(QStringLiteral("rating"), QStringLiteral("5 · Lovely · really"), daysAgo(31));
    audit(QStringLiteral("request"), QStringLiteral("water"), daysAgo(31));
    audit(QStringLiteral("staff_order"), QStringLiteral("2 × Tea · T1"), daysAgo(31));
    audit(QStringLiteral("rating"), QStringLiteral("4 · Good"), daysAgo(29));

    purge();

    EXPECT_EQ(texts("SELECT body FROM chat_messages ORDER BY id"), (QStringList{"reported", "today's"}));
    // Joining with NULL gives NULL in SQL, so the bare separators show fields emptied to '' and
    // not set to NULL. The visit closed 10 days ago has already lost its phone but keeps note and
    // name; the open one keeps all three.
    EXPECT_EQ(texts("SELECT id || '|' || phone || '|' || note || '|' || guest_name FROM orders ORDER BY id"),
              (QStringList{"old|||", "open|phone-open|for Anna|for Anna", "recent||extra hot|extra hot"}));
    EXPECT_EQ(texts("SELECT order_id || '|' || note FROM order_lines ORDER BY order_id"),
              (QStringList{"old|", "open|for Anna", "recent|extra hot"}));
    EXPECT_EQ(texts("SELECT feedback FROM visits ORDER BY id"), (QStringList{"", "fine", ""}));
    EXPECT_EQ(texts("SELECT note FROM service_requests ORDER BY id"), (QStringList{"", "note 29"}));
    // Gift ids are text, so gift-29 sorts before gift-31 and the emptied message comes second,
    // unlike in the service requests.
    EXPECT_EQ(texts("SELECT message FROM gifts ORDER BY id"), (QStringList{"message 29", ""}));
    EXPECT_EQ(texts("SELECT details FROM audit_log ORDER BY id"),
              (QStringList{"", "5", "water", "2 × Tea · T1", "4 · Good"}));
    // Orders and their lines lose texts, but no row is deleted.
    EXPECT_EQ(texts("SELECT COUNT(*) FROM orders"), QStringList{"3"});
    EXPECT_EQ(texts("SELECT COUNT(*) FROM order_lines"), QStringList{"3"});
}

TEST_F(RetentionServiceTest, AFailingPurgeUndoesEveryStep)
{
    // Both rows are due: the message to be deleted, the rating to be updated, and that update sets
    // off the trigger.
    chat(QStringLiteral("two days old"), daysAgo(2), false, false);
    audit(QStringLiteral("rating"), QStringLiteral("5 · Lovely"), daysAgo(31));
    run([](Connection& c) {
        // ABORT takes back only the statement that hit the trigger. Earlier deletions are undone
        // only if the whole purge runs in one transaction.
        c.execute("CREATE TRIGGER refuse BEFORE UPDATE ON audit_log BEGIN SELECT RAISE(ABORT, 'refused'); END");
    });
    EXPECT_THROW(purge(), SqlError);
    EXPECT_EQ(texts("SELECT body FROM chat_messages"), QStringList{"two days old"});
}

} // namespace
} // namespace ostrel
