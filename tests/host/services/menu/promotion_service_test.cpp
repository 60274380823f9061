/*
 * Checks how promotions are stored, when their start is announced and who may change them. The
 * service keeps its list as JSON under one settings key, and tests write that key directly when
 * they need data the service did not save. Moving the clock field and calling tick stands in for
 * passing time, while a bus listener collects menu versions and started promotions. Emitted events
 * may arrive after the call that caused them, so tests call settle before comparing what was
 * collected.
 */
#include "host/services/menu/promotion_service.h"

#include "core/async/error_hook.h"
#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/sql/sql_error.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "host/services/staff/settings_fixture.h"
#include "support/refusal.h"
#include "support/run_task.h"

namespace ostrel {
namespace {

using namespace std::chrono_literals;

// Monday, 4 March 2024.
const QDateTime kMonday4pm(QDate(2024, 3, 4), QTime(16, 0));

// Without dates the promotion runs at all times. The name, Deal plus the id, is what the activity
// entries below show.
Promotion promotion(const char* id, std::optional<QDateTime> startsAt = std::nullopt,
                    std::optional<QDateTime> endsAt = std::nullopt)
{
    return Promotion{.id = QString::fromLatin1(id),
                     .name = LText::single(QStringLiteral("en"), QStringLiteral("Deal ") + QString::fromLatin1(id)),
                     .percentOff = 10,
                     .startsAt = startsAt,
                     .endsAt = endsAt};
}

class PromotionServiceTest : public test::SettingsFixture {
protected:
    PromotionServiceTest()
    {
        // The reporter is set outside the fixture but points into it, so the destructor has to
        // take it away again.
        setErrorReporter([this](std::exception_ptr e) { reported.push_back(errorMessage(e)); });
    }
    ~PromotionServiceTest() override { setErrorReporter({}); }

    QDateTime now = kMonday4pm;
    PromotionService promotions{settings, bus, activity, [this] { return now; }};
    QStringList reported;
    std::vector<std::int64_t> versions;
    std::vector<Promotion> started;
    // Declared after versions and started, which the callback fills, so they exist first and are
    // destroyed later.
    Subscription events = bus.stream().listen([this](const HostEvent& e) {
        if (const auto* changed = std::get_if<MenuChanged>(&e))
            versions.push_back(changed->version);
        if (const auto* start = std::get_if<PromotionStarted>(&e))
            started.push_back(*start->promotion);
    });

    // Goes round the promotion service, so nothing is checked, the menu version is not raised and
    // no event is sent.
    void storeRaw(const char* text) { test::runTask(settings.setValue(QStringLiteral("promotions"), QString::fromUtf8(text))); }
    QString stored() { return test::runTask(settings.getValue(QStringLiteral("promotions"))).value_or(QString()); }
    std::vector<QString> ids(const std::vector<Promotion>& list)
    {
        std::vector<QString> out;
        for (const auto& p : list)
            out.push_back(p.id);
        return out;
    }
    std::vector<QString> startedIds() { return ids(started); }
    // Lets the bus deliver what was emitted so far.
    void settle() { test::processEvents(); }
    std::vector<std::pair<QString, QString>> entries()
    {
        std::vector<std::pair<QString, QString>> out;
        for (const auto& e : test::runTask(activity.day(QDateTime::currentDateTime())))
            out.insert(out.begin(), {e.action, e.details});
        return out;
    }
};

TEST_F(PromotionServiceTest, StartIsNoticedAnnouncedOnceAndItsEndOnlyRaisesTheVersion)
{
    const QDateTime five = kMonday4pm.addSecs(3600);
    const QDateTime six = kMonday4pm.addSecs(2 * 3600);
    test::runTask(promotions.save(promotion("happy", five, six)));
    test::runTask(promotions.start());
    settle();
    // A fresh menu version is 1: the save makes it 2, and start adds nothing because the promotion
    // begins an hour later.
    EXPECT_EQ(versions, std::vector<std::int64_t>{2}) << "a save of a promotion that is not running raises once";
    EXPECT_TRUE(started.empty());

    // Two checks after the start raise the version once, to 3, and announce once, so the second
    // finds nothing new.
    now = five.addSecs(5);
    test::runTask(promotions.tick());
    test::runTask(promotions.tick());
    settle();
    EXPECT_EQ(versions, (std::vector<std::int64_t>{2, 3}));
    ASSERT_EQ(startedIds(), std::vector<QString>{QStringLiteral("happy")});
    EXPECT_EQ(started.front().until, six);

    // The end is exclusive: at exactly 18:00 the run is over, which raises the version to 4 and
    // announces nothing.
    now = six;
    test::runTask(promotions.tick());
    settle();
    EXPECT_EQ(versions, (std::vector<std::int64_t>{2, 3, 4}));
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(PromotionServiceTest, ACheckThatFailsIsDoneAgainByTheNext)
{
    const QDateTime five = kMonday4pm.addSecs(3600);
    // Stored raw so that the version is still 1 and a raise can come from the check alone.
    storeRaw(dumpJson(recordsJson(std::vector<Promotion>{promotion("happy", five)})).c_str());
    test::runTask(promotions.start());
    auto execute = [this](const char* sql) { test::runTask(db.run([sql](Connection& c) { c.execute(sql); })); };
    // The trigger aborts the write of the menu version, so the check fails while raising it.
    execute("CREATE TRIGGER no_bump BEFORE INSERT ON settings WHEN NEW.key = 'menuVersion' "
            "BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    // The start is inclusive, so the promotion already runs at exactly 17:00.
    now = five;
    EXPECT_THROW(test::runTask(promotions.tick()), SqlError);
    settle();
    EXPECT_TRUE(versions.empty());
    EXPECT_TRUE(started.empty());

    execute("DROP TRIGGER no_bump");
    // The failed check must not have noted the start as handled, or this one would find nothing
    // new and the announcement would be lost.
    test::runTask(promotions.tick());
    settle();
    EXPECT_EQ(versions, std::vector<std::int64_t>{2});
    EXPECT_EQ(startedIds(), std::vector<QString>{QStringLiteral("happy")});
}

TEST_F(PromotionServiceTest, RunningCopiesCarryTheEndOfTheirRun)
{
    Promotion open = promotion("open");
    Promotion evenings = promotion("evenings");
    evenings.fromMinute = 15 * 60;
    evenings.toMinute = 18 * 60;
    Promotion off = promotion("off");
    off.enabled = false;
    // Of the four, two run on Monday at 16:00: off is disabled and later begins a day after.
    storeRaw(dumpJson(recordsJson(std::vector<Promotion>{open, off, evenings, promotion("later", kMonday4pm.addDays(1))})).c_str());

    const auto running = test::runTask(promotions.running());
    ASSERT_EQ(ids(running), (std::vector<QString>{QStringLiteral("open"), QStringLiteral("evenings")}));
    EXPECT_EQ(running[0].until, std::nullopt);
    // The daily window 15:00 to 18:00 gives an end on the same day, though the promotion has no
    // end date.
    EXPECT_EQ(running[1].until, QDateTime(kMonday4pm.date(), QTime(18, 0)));
    // The until value is worked out for the running copies and does not belong to the stored form.
    EXPECT_FALSE(stored().contains(QStringLiteral("until")));
}

TEST_F(PromotionServiceTest, PromotionsRunningAtStartAreNotAnnounced)
{
    storeRaw(dumpJson(recordsJson(std::vector<Promotion>{promotion("open")})).c_str());
    // What already runs when start is called becomes the point of comparison, so the check after
    // it sees no change.
    test::runTask(promotions.start());
    test::runTask(promotions.tick());
    settle();
    EXPECT_TRUE(versions.empty());
    EXPECT_TRUE(started.empty());
}

TEST_F(PromotionServiceTest, TurningOffAndOnAgainAnnouncesAtOnce)
{
    test::runTask(promotions.start());
    // No tick is needed: a save does its own check after storing.
    test::runTask(promotions.save(promotion("open")));
    settle();
    EXPECT_EQ(startedIds(), std::vector<QString>{QStringLiteral("open")}) << "a save that starts it announces it";

    // Switching off ends the run, so switching on counts as a new start and is announced again.
    test::runTask(promotions.setEnabled(QStringLiteral("open"), false));
    settle();
    EXPECT_EQ(started.size(), 1u);
    test::runTask(promotions.setEnabled(QStringLiteral("open"), true));
    settle();
    EXPECT_EQ(startedIds(), (std::vector<QString>{QStringLiteral("open"), QStringLiteral("open")}));
    EXPECT_EQ(versions, (std::vector<std::int64_t>{2, 3, 4})) << "one raise per store, none from its check";
    EXPECT_EQ(entries(), (std::vector<std::pair<QString, QString>>{{"promotion_saved", "Deal open"},
                                                                   {"promotion_off", "Deal open"},
                                                                   {"promotion_on", "Deal open"}}));
}

TEST_F(PromotionServiceTest, SaveReplacesInPlaceAndRemoveTakesTheFirst)
{
    test::runTask(promotions.save(promotion("a")));
    test::runTask(promotions.save(promotion("b")));
    // Same id as the first promotion, so the save takes its place at the front of the list and
    // adds no third.
    Promotion changed = promotion("a");
    changed.percentOff = 30;
    test::runTask(promotions.save(changed));
    auto list = test::runTask(promotions.all());
    ASSERT_EQ(ids(list), (std::vector<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(list.front().percentOff, 30);

    test::runTask(promotions.remove(QStringLiteral("a")));
    EXPECT_EQ(ids(test::runTask(promotions.all())), std::vector<QString>{QStringLiteral("b")});
    EXPECT_EQ(entries().back(), (std::pair<QString, QString>{"promotion_deleted", "Deal a"}));
}

TEST_F(PromotionServiceTest, UnknownIdsChangeNothing)
{
    test::runTask(promotions.save(promotion("a")));
    // Delivers the events of the save first; otherwise they could arrive after the copy of
    // versions and look like a change.
    settle();
    const QString before = stored();
    const auto versionsBefore = versions;
    const auto entriesBefore = entries();
    test::runTask(promotions.remove(QStringLiteral("zzz")));
    test::runTask(promotions.setEnabled(QStringLiteral("zzz"), false));
    settle();
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(versions, versionsBefore);
    EXPECT_EQ(entries(), entriesBefore);
}

TEST_F(PromotionServiceTest, FlashSaleRunsFromNowForTheDuration)
{
    // The inner catch checks the message and throws again, so EXPECT_THROW still sees the type.
    EXPECT_THROW(
        {
            try {
                test::runTask(promotions.startFlashSale(LText::single(QStringLiteral("en"), QStringLiteral("Sale")), 0,
                                                        90min, {}, true));
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "A sale needs a discount");
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_EQ(stored(), QString());

    test::runTask(promotions.start());
    const Promotion sale = test::runTask(
        promotions.startFlashSale(LText::single(QStringLiteral("en"), QStringLiteral("Sale")), 20, 90min, {}, true));
    EXPECT_EQ(sale.id.size(), 36);
    EXPECT_EQ(sale.percentOff, 20);
    EXPECT_EQ(sale.amountOff, 0);
    EXPECT_TRUE(sale.wholeMenu());
    EXPECT_EQ(sale.startsAt, now);
    // Ninety minutes from 16:00 end the sale at 17:30.
    EXPECT_EQ(sale.endsAt, now.addSecs(90 * 60));
    EXPECT_TRUE(sale.days.empty());
    EXPECT_EQ(sale.fromMinute, std::nullopt);
    EXPECT_EQ(test::runTask(promotions.all()), std::vector<Promotion>{sale});
    settle();
    EXPECT_EQ(startedIds(), std::vector<QString>{sale.id});

    // A length of 59 minutes and 59 seconds is logged as 59 min: the part of a minute is cut off,
    // not rounded up.
    test::runTask(promotions.startFlashSale(LText::single(QStringLiteral("en"), QStringLiteral("Short")), 5, 59min + 59s,
                                            {7, 9}, false));
    EXPECT_EQ(entries(), (std::vector<std::pair<QString, QString>>{{"flash_sale", "Sale · 90 min"},
                                                                   {"flash_sale", "Short · 59 min"}}));
    EXPECT_EQ(started.size(), 1u) << "not marked to be announced";
}

TEST_F(PromotionServiceTest, OneMalformedElementIsSkippedAndReportedOnce)
{
    const std::string good = dumpJson(promotion("good").toJson());
    const std::string also = dumpJson(promotion("also").toJson());
    // Two good records surround an object whose id is a number and a bare string, so the list has
    // two damaged elements and brings two reports.
    storeRaw(("[" + good + R"(, {"id": 5}, "text", )" + also + "]").c_str());

    EXPECT_EQ(ids(test::runTask(promotions.all())), (std::vector<QString>{QStringLiteral("good"), QStringLiteral("also")}));
    EXPECT_EQ(reported.size(), 2);
    EXPECT_TRUE(reported.front().contains(QStringLiteral(R"({"id":5})"))) << reported.front().toStdString();
    // Reads the same text again, this time through running, and must not repeat the reports.
    test::runTask(promotions.running());
    EXPECT_EQ(reported.size(), 2) << "the same damage is reported once";

    // Saving on top of damaged text keeps the readable records in their order and adds the new one
    // at the end.
    test::runTask(promotions.save(promotion("new")));
    EXPECT_EQ(ids(test::runTask(promotions.all())),
              (std::vector<QString>{QStringLiteral("good"), QStringLiteral("also"), QStringLiteral("new")}));
}

TEST_F(PromotionServiceTest, UnreadableValuesReadAsEmpty)
{
    // Text that does not parse and an object in place of the array are reported; an empty array is
    // a normal value and is not.
    const struct {
        const char* stored;
        bool reported;
    } cases[] = {{"", false}, {"{not json", true}, {R"({"id": "a"})", true}, {"[]", false}};
    for (const auto& c : cases) {
        reported.clear();
        storeRaw(c.stored);
        EXPECT_TRUE(test::runTask(promotions.all()).empty()) << c.stored;
        EXPECT_EQ(reported.size(), c.reported ? 1 : 0) << c.stored;
    }
}

TEST_F(PromotionServiceTest, OnlyOwnersAndManagersChangePromotions)
{
    const auto member = [&](const char* role, bool active) {
        return test::runTask(db.run([=](Connection& c) {
            return insertRow(c, StaffCompanion()
                                    .set<&StaffRow::name>(QString::fromUtf8(role))
                                    .set<&StaffRow::pinHash>(QString::fromUtf8(role))
                                    .set<&StaffRow::role>(QString::fromUtf8(role))
                                    .set<&StaffRow::active>(active));
        }));
    };
    // Saved without an actor before the staff rows are added, because after that the loop expects
    // a missing actor to be refused.
    test::runTask(promotions.save(promotion("a")));
    const std::int64_t manager = member("manager", true);
    const std::int64_t waiter = member("waiter", true);
    const std::int64_t gone = member("owner", false);
    const QString before = stored();
    const LText name = LText::single(QStringLiteral("en"), QStringLiteral("Sale"));
    const QString managers = QString::fromUtf8(PromotionService::kPromotionsNeedManager);
    // Takes a task of any result type and runs it inside refusal, where the exception it holds
    // comes out.
    const auto refused = [](auto task) {
        return test::refusal<RefusedAction>([&] { test::runTask(std::move(task)); });
    };
    for (const std::optional<std::int64_t> actor : {std::optional(waiter), std::optional(gone), std::optional<std::int64_t>()}) {
        const std::string who = actor ? std::to_string(*actor) : "nobody";
        EXPECT_EQ(refused(promotions.save(promotion("b"), actor)), managers) << who;
        EXPECT_EQ(refused(promotions.remove(QStringLiteral("a"), actor)), managers) << who;
        EXPECT_EQ(refused(promotions.setEnabled(QStringLiteral("a"), false, actor)), managers)
            << who;
        EXPECT_EQ(refused(promotions.startFlashSale(name, 20, 1h, {}, false, actor)), managers)
            << who;
    }
    // Twelve refused calls, four for each of three actors, must leave the stored text unchanged.
    EXPECT_EQ(stored(), before);

    test::runTask(promotions.setEnabled(QStringLiteral("a"), false, manager));
    test::runTask(promotions.startFlashSale(name, 20, 1h, {}, false, manager));
    EXPECT_EQ(test::runTask(promotions.all()).size(), 2u);
}

TEST_F(PromotionServiceTest, WatchAllFollowsTheStoredList)
{
    std::vector<std::vector<QString>> seen;
    auto watching = promotions.watchAll().listen([&](const std::vector<Promotion>& list) { seen.push_back(ids(list)); });
    // A first list arrives on listening, before any save, and is empty.
    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 1; }));
    test::runTask(promotions.save(promotion("a")));
    ASSERT_TRUE(test::runUntil([&] { return seen.back() == std::vector<QString>{QStringLiteral("a")}; }));
    EXPECT_TRUE(seen.front().empty());
}

} // namespace
} // namespace ostrel
