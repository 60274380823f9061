// The activity log screen's model over a real host: the day's entries, filters, live rows, CSV.
#include "host/ui/kit/files.h"
#include "host/ui/reports/activity_screen_model.h"
#include "host/ui/root/host_fixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

namespace ostrel {
namespace {

// Tests the activity screen's model without QML, over a host opened afresh for each test with an
// owner and a waiter. Entries are written first, most of them straight into the database at chosen
// times; then someone signs in, the model is made, and the test waits for its list. Signing in is
// itself logged under today, so tests that need exact lists use a fixed day instead.
class ActivityScreenTest : public test::HostFixture {
protected:
    std::int64_t owner = 0;

    // The owner is added first, with nobody as the one adding, because the waiter's record needs
    // the owner's id. No one is signed in yet; each test picks a PIN.
    void SetUp() override
    {
        open();
        owner = test::runTask(core().staff.addStaff("Saraa", "4821", StaffRole::owner, std::nullopt));
        test::runTask(core().staff.addStaff("Bold", "1003", StaffRole::waiter, owner));
    }

    void signIn(const QString& pin) { ASSERT_TRUE(test::runTask(host.session()->login(pin))); }

    void write(const QString& action, ActivityFields fields, const QDateTime& at)
    {
        // Writes with the given time, which is how tests place entries on past days. The lambda
        // copies its values because it runs as a database task.
        test::runTask(core().database.run([action, fields, at](Connection& db) { insertActivity(db, action, fields, at); }));
    }

    static QStringList labels(const ActivityScreenModel& model)
    {
        QStringList out;
        for (const ActivityRow& row : model.rows()->rows())
            out << row.label;
        return out;
    }

    static void waitForList(const ActivityScreenModel& model)
    {
        ASSERT_TRUE(test::runUntil([&] { return !model.loading(); }));
    }
};

TEST_F(ActivityScreenTest, AWaiterGetsNoEntriesAndCannotExport)
{
    signIn("1003");
    // Today has an entry, so the empty list below comes from the waiter's role and not from an
    // empty day.
    test::runTask(core().activity.staff("seat", {.details = "2", .table = "4"}));
    ActivityScreenModel model(host, nullptr);
    test::processEvents();
    EXPECT_FALSE(model.canManage());
    EXPECT_FALSE(model.dayHasEntries());
    EXPECT_EQ(model.count(), 0);
}

TEST_F(ActivityScreenTest, FiltersByWhoKindAndShownTextsOfTheDay)
{
    const QDate day(2026, 3, 10);
    const auto at = [&](int h, int m) { return QDateTime(day, QTime(h, m)); };
    write("seat", {.details = "2", .table = "4", .staffId = owner}, at(12, 0));
    write("order", {.table = "4", .byGuest = true}, at(12, 5));
    write("line_ready", {.details = "Buuz", .table = "4", .source = "kitchen"}, at(12, 20));
    write("payment", {.details = "card 45000", .table = "4", .staffId = owner}, at(13, 0));
    write("backup_made", {}, at(23, 0));
    // Five minutes into the next day, so it must be missing from the lists and from every filter
    // below.
    write("payment", {.details = "cash 100", .table = "9", .staffId = owner}, QDateTime(day.addDays(1), QTime(0, 5)));
    signIn("4821");

    ActivityScreenModel model(host, nullptr);
    model.show(day);
    waitForList(model);
    // Newest first, the reverse of the order in which the entries were written.
    EXPECT_EQ(labels(model), QStringList({"Backup made", "Payment recorded", "Dish: Ready", "New order", "Guests seated"}));
    EXPECT_EQ(model.day(), day);
    EXPECT_FALSE(model.isToday());

    QStringList whoValues;
    for (const QVariant& choice : model.whoChoices())
        whoValues << choice.toMap().value("value").toString();
    // The empty value is everybody. Only those with entries that day are offered, so Bold is
    // missing, and the backup, which has neither staff nor source, comes under System.
    EXPECT_EQ(whoValues, QStringList({"", "__guests", "Kitchen screen", "Saraa", "System"}));

    // Searches ignore case and outer spaces and look at the shown texts: 45,000 matches although
    // 45000 is stored. The search for 4 finds table 4 in four entries and leaves out the backup.
    const struct {
        const char* who;
        int kind;
        const char* search;
        QStringList shown;
    } cases[] = {
        {"__guests", -1, "", {"New order"}},
        {"Kitchen screen", -1, "", {"Dish: Ready"}},
        {"Saraa", -1, "", {"Payment recorded", "Guests seated"}},
        {"", int(ActivityKind::orders), "", {"Dish: Ready", "New order"}},
        {"", -1, "  CARD ", {"Payment recorded"}},
        {"", -1, "45,000", {"Payment recorded"}},
        {"", -1, "4", {"Payment recorded", "Dish: Ready", "New order", "Guests seated"}},
        {"System", int(ActivityKind::orders), "", {}},
    };
    for (const auto& c : cases) {
        model.setWhoFilter(QString::fromLatin1(c.who));
        // Choosing the current kind again switches it off, so the filter is reset first; a kind
        // left from the case before would otherwise be cleared and not set.
        model.chooseKind(-1);
        model.chooseKind(c.kind);
        model.setSearch(QString::fromLatin1(c.search));
        EXPECT_EQ(labels(model), c.shown) << c.who << " " << c.kind << " " << c.search;
        EXPECT_EQ(model.count(), c.shown.size());
    }
    EXPECT_TRUE(model.dayHasEntries()) << "no matches is not an empty day";

    model.chooseKind(-1);
    model.chooseKind(int(ActivityKind::orders));
    EXPECT_EQ(model.kindFilter(), int(ActivityKind::orders));
    model.chooseKind(int(ActivityKind::orders));
    EXPECT_EQ(model.kindFilter(), -1) << "the chosen kind again is all kinds";
}

TEST_F(ActivityScreenTest, DaysAreWholeCalendarDaysAcrossMonthsAndClockChanges)
{
    // Europe/Berlin moves its clocks forward on 2026-03-29: that day has 23 hours.
    const QDate change(2026, 3, 29);
    write("seat", {.details = "1"}, QDateTime(change, QTime(0, 10)));
    write("seat", {.details = "2"}, QDateTime(change, QTime(23, 50)));
    // A day counted as 24 hours from midnight on the 29th would run to 01:00 on the 30th and take
    // this entry in, giving 3 instead of 2.
    write("seat", {.details = "3"}, QDateTime(change.addDays(1), QTime(0, 10)));
    signIn("4821");

    ActivityScreenModel model(host, nullptr);
    EXPECT_TRUE(model.isToday());
    model.show(change.addDays(1));
    // Steps back while the first day may still be loading, so the list has to end up with the
    // entries of the later request.
    model.step(-1);
    waitForList(model);
    ASSERT_TRUE(test::runUntil([&] { return model.count() == 2; }));
    EXPECT_EQ(model.day(), change);

    // 2026 is not a leap year, so the day before 1 March is 28 February.
    model.show(QDate(2026, 3, 1));
    model.step(-1);
    EXPECT_EQ(model.day(), QDate(2026, 2, 28));
    model.showToday();
    EXPECT_TRUE(model.isToday());
}

TEST_F(ActivityScreenTest, ANewEntryAppearsOnTopWhileShown)
{
    signIn("4821");
    ActivityScreenModel model(host, nullptr);
    waitForList(model);
    // The sign-in is already listed, so the new entry is counted from here and not from zero.
    const int before = model.count();
    ASSERT_EQ(labels(model).front(), "Logged in");
    // The two spies tell an inserted row from a rebuilt list. A reset would show the same rows but
    // make a view lose its place.
    QSignalSpy inserted(model.rows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(model.rows(), &QAbstractItemModel::modelReset);

    test::runTask(core().activity.guest("request", "water", "7"));
    ASSERT_TRUE(test::runUntil([&] { return model.count() == before + 1; }));
    EXPECT_EQ(model.rows()->rows().front().details, "Water");
    EXPECT_EQ(model.rows()->rows().front().table, "7");
    ASSERT_EQ(inserted.size(), 1);
    // Argument 1 of rowsInserted is the first new row, and 0 is the top.
    EXPECT_EQ(inserted.front().at(1).toInt(), 0);
    EXPECT_EQ(reset.size(), 0);
}

TEST_F(ActivityScreenTest, TheExportHoldsTheShownEntriesOldestFirstToTheSecond)
{
    const QDate day(2026, 3, 10);
    // Written out of time order, so the order in the file must come from the export's sorting.
    write("payment", {.details = "card 45000", .table = "4", .staffId = owner}, QDateTime(day, QTime(13, 0, 7)));
    write("seat", {.details = "2", .table = "4", .staffId = owner}, QDateTime(day, QTime(12, 0, 1)));
    write("order", {.table = "4", .byGuest = true}, QDateTime(day, QTime(12, 30, 2)));
    signIn("4821");
    ActivityScreenModel model(host, nullptr);
    model.show(day);
    waitForList(model);
    model.setWhoFilter("Saraa");
    // The guest's order is filtered out here and must be missing from the file as well.
    ASSERT_EQ(model.count(), 2);

    QDir().mkpath(downloadsFolder());
    test::runTask(model.exportShown());
    QFile file(QDir(downloadsFolder()).filePath("menu-activity-2026-03-10.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "a spreadsheet reads the file as UTF-8";
    // Skips the three bytes of the mark checked above, so the text begins with the header row.
    const QString text = QString::fromUtf8(bytes.mid(3));
    // The separator depends on the system's locale, so the expected rows are joined with the same
    // one. The amount's own comma is why its field stands in quotes.
    const QChar sep = listSeparator();
    const QStringList expected{
        QStringList({"Time", "Who", "What", "Table", "Details"}).join(sep),
        QStringList({"12:00:01", "Saraa", "Guests seated", "4", "2 guests"}).join(sep),
        QStringList({"13:00:07", "Saraa", "Payment recorded", "4", "\"Card · 45,000₮\""}).join(sep),
    };
    // Rows end in CRLF, the last one too.
    EXPECT_EQ(text.toStdString(), (expected.join("\r\n") + "\r\n").toStdString());
}

} // namespace
} // namespace ostrel
