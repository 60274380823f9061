/*
 * Builds a floor service with its real collaborators over a temporary database, and gives tests
 * short helpers to prepare rows and read results. Most set-up helpers write rows directly through
 * onDb, which skips the service's checks, log entries and events, so a test can create states the
 * service would refuse. Events from the bus go through describe into heard as text, and events()
 * hands them over and empties the list. Time comes from one field, now, which the services read
 * through the clock.
 */
#pragma once

#include "core/protocol.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/tables/guest_tables.h"
#include "host/db/tables/menu_tables.h"
#include "host/db/tables/payments_table.h"
#include "host/db/tables/settings_staff_tables.h"
#include "host/db/tables/visit_tables.h"
#include "host/services/floor/floor_service.h"
#include "host/services/host_event_bus.h"
#include "host/services/menu/floor_plan_service.h"
#include "host/services/menu/menu_service.h"
#include "host/services/menu/promotion_service.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include <utility>

#include "support/refusal.h"
#include "support/run_task.h"

namespace ostrel::test {

// The name that orderWrite gives to all stored lines, whichever dish they point to, in two
// languages so that language choice can be tested.
inline const LText kDumplings({{QStringLiteral("en"), QStringLiteral("Dumplings")}, {QStringLiteral("mn"), QStringLiteral("Бууз")}});

// One line of an order written straight into the database.
struct StoredLine {
    std::int64_t itemId = 0;
    std::int64_t qty = 1;
    LineStatus status = LineStatus::pending;
    std::int64_t unitPrice = 1000;
};

// An event as one short text, so a test can compare what was heard, in order, as a list.
inline QString describe(const HostEvent& event)
{
    // The texts are compared literally in tests, so changing a format here means changing the
    // expected lists too.
    const auto n = [](std::int64_t v) { return QString::number(v); };
    if (const auto* e = std::get_if<TableChanged>(&event))
        return QStringLiteral("TableChanged ") + n(e->tableId);
    if (const auto* e = std::get_if<TableArchived>(&event))
        return QStringLiteral("TableArchived ") + n(e->tableId);
    if (const auto* e = std::get_if<MenuChanged>(&event))
        return QStringLiteral("MenuChanged ") + n(e->version);
    if (const auto* e = std::get_if<StaffAlert>(&event)) {
        const QString kind = e->kind == AlertKind::order ? QStringLiteral("order") : QStringLiteral("request");
        // The three values go in with one arg call, so a percent sign inside the table name or the
        // text is not taken for a placeholder. Trimming drops the space left at the end when the
        // text is empty.
        return QStringLiteral("StaffAlert %1 %2 %3").arg(kind, e->table, e->text).trimmed();
    }
    if (const auto* e = std::get_if<OrderPlaced>(&event))
        return QStringLiteral("OrderPlaced ") + e->order->id;
    // Reduced to its name without the order or status, so a test that cares about those has to
    // look at the event itself.
    if (std::holds_alternative<OrderStatusChanged>(event))
        return QStringLiteral("OrderStatusChanged");
    if (const auto* e = std::get_if<OrderLinesChanged>(&event)) {
        QStringList changes;
        for (const LineChange& c : e->changes)
            changes.push_back(QStringLiteral("%1:%2>%3 %4>%5").arg(n(c.lineId), lineStatusName(c.fromStatus),
                                                                  lineStatusName(c.toStatus), n(c.fromQty), n(c.toQty)));
        return QStringLiteral("OrderLinesChanged ") + e->orderId + u' ' + changes.join(u',');
    }
    return QStringLiteral("other");
}

// A floor service over a fresh database file, with the clock at a Friday evening and every
// host event it raises recorded.
class FloorFixture : public ::testing::Test {
protected:
    // The order of these members matters. Each service takes references to members declared above
    // it, and destruction runs in reverse, so the directory outlives the database whose file lies
    // in it.
    QTemporaryDir dir;
    AppDatabase db{dir.filePath(QStringLiteral("menu_host.sqlite"))};
    HostEventBus bus;
    QDateTime now{QDate(2026, 3, 6), QTime(19, 30)};
    // Reads the field at each call instead of keeping a copy, so a test that assigns now moves the
    // time for all services at once.
    Clock clock = [this] { return now; };
    ActivityLog activity{db, clock};
    SettingsService settings{db, bus, activity};
    FloorPlanService floorPlan{db, settings, activity};
    PromotionService promotions{settings, bus, activity, clock};
    MenuService menu{db, settings, floorPlan, activity, promotions, clock};
    FloorService floor{db, bus, settings, menu, activity, clock};
    // Declared before the subscription that fills it, so it exists when the first event can arrive
    // and is destroyed after the subscription.
    std::vector<std::string> heard;
    Subscription listening = bus.stream().listen([this](const HostEvent& e) { heard.push_back(utf8(describe(e))); });

    // What the bus delivered since the last call.
    std::vector<std::string> events()
    {
        // Events may still be waiting in the Qt event loop. Without this step they would turn up
        // in the next call, under the wrong step of the test.
        processEvents();
        return std::exchange(heard, {});
    }

    // Queues the job on the database and waits for it, returning what the job returns. The other
    // helpers go through here, so their writes are finished when they return.
    template <typename Fn>
    auto onDb(Fn fn)
    {
        return runTask(db.run(std::move(fn)));
    }

    // Goes through the service, but with the bump turned off: the table gets its usual sort and
    // floor, while the menu version and the activity log stay as they were.
    std::int64_t addTable(const char* label)
    {
        return runTask(floor.addTable(QString::fromUtf8(label), FloorService::kDefaultSeats, false));
    }
    // Sets the link without any check, so it can also point at a table that does not exist.
    // Passing no main table separates the table again.
    void join(std::int64_t table, std::optional<std::int64_t> main)
    {
        onDb([=](Connection& c) {
            updateRows(c, DiningTablesCompanion().set<&DiningTableRow::joinedTo>(main), "id = ?", {table});
        });
    }
    // Sets just the flag, so a table that is still joined or has an open visit can be archived
    // too, which archiveTable would refuse.
    void archive(std::int64_t table)
    {
        onDb([=](Connection& c) {
            updateRows(c, DiningTablesCompanion().set<&DiningTableRow::archived>(true), "id = ?", {table});
        });
    }
    std::int64_t openVisit(std::int64_t table)
    {
        // The time is copied into the job at the call. Capturing by value alone would capture the
        // fixture pointer and read now when the job runs.
        return onDb([=, at = now](Connection& c) {
            return insertRow(c, VisitsCompanion().set<&Visit::tableId>(table).set<&Visit::openedAt>(at));
        });
    }
    // Can be called again for the same visit, and the later time overwrites the earlier one. Tests
    // use this to move a closing time across a limit.
    void closeVisit(std::int64_t visit, const QDateTime& at)
    {
        onDb([=](Connection& c) {
            updateRows(c, VisitsCompanion().set<&Visit::closedAt>(at), "id = ?", {visit});
        });
    }
    // A dish in a category of its own; `stock` none for an uncounted dish.
    std::int64_t addItem(const char* english, std::int64_t price, std::optional<std::int64_t> stock = std::nullopt,
                         bool soldOut = false)
    {
        return onDb([=](Connection& c) {
            const std::int64_t category = insertRow(
                c, CategoriesCompanion().set<&CategoryRow::name>(LText::single(QStringLiteral("en"), QStringLiteral("Food"))));
            // The English name is the plain argument, while the Mongolian one has a word in front,
            // so a test can see which language was used.
            return insertRow(c, ItemsCompanion()
                                    .set<&MenuItem::categoryId>(category)
                                    .set<&MenuItem::name>(LText({{QStringLiteral("mn"), QStringLiteral("Хоол ") + QString::fromUtf8(english)},
                                                                 {QStringLiteral("en"), QString::fromUtf8(english)}}))
                                    .set<&MenuItem::price>(price)
                                    .set<&MenuItem::stock>(stock)
                                    .set<&MenuItem::soldOut>(soldOut));
        });
    }
    MenuItem item(std::int64_t id)
    {
        // Takes the first row without looking whether there is one, so the id must exist.
        return onDb([=](Connection& c) { return selectRows<MenuItem>(c, "WHERE id = ?", {id}).front(); });
    }
    // The job that storeOrder runs, for a test that queues it without waiting.
    static auto orderWrite(const char* id, std::int64_t visit, std::int64_t table, std::vector<StoredLine> lines,
                           const QDateTime& at)
    {
        // The job owns copies of the lines, the time and the order id, since it may run after the
        // caller's arguments are gone. The id is turned into a QString here, so the job holds no
        // raw pointer.
        return [=, orderId = QString::fromUtf8(id)](Connection& c) {
            insertRow(c, OrdersCompanion()
                             .set<&OrderRow::id>(orderId)
                             .set<&OrderRow::visitId>(visit)
                             .set<&OrderRow::tableId>(table)
                             .set<&OrderRow::createdAt>(at));
            std::vector<std::int64_t> ids;
            for (const StoredLine& line : lines) {
                // The ids are returned in the order of the given lines, so a test can match them
                // by position.
                ids.push_back(insertRow(c, OrderLinesCompanion()
                                               .set<&OrderLine::orderId>(orderId)
                                               .set<&OrderLine::itemId>(line.itemId)
                                               .set<&OrderLine::name>(kDumplings)
                                               .set<&OrderLine::unitPrice>(line.unitPrice)
                                               .set<&OrderLine::qty>(line.qty)
                                               .set<&OrderLine::status>(line.status)));
            }
            return ids;
        };
    }
    // An order of the visit written straight into the database; gives its line ids.
    std::vector<std::int64_t> storeOrder(const char* id, std::int64_t visit, std::int64_t table,
                                         std::vector<StoredLine> lines, const QDateTime& at)
    {
        return onDb(orderWrite(id, visit, table, std::move(lines), at));
    }
    OrderLine line(std::int64_t id)
    {
        return onDb([=](Connection& c) { return selectRows<OrderLine>(c, "WHERE id = ?", {id}).front(); });
    }
    std::int64_t addPayment(std::int64_t visit, std::int64_t amount, bool voided = false)
    {
        return onDb([=, at = now](Connection& c) {
            // Times come from the clock field, and a voided payment gets the same moment for its
            // creation and its cancellation.
            auto values = PaymentsCompanion()
                              .set<&Payment::visitId>(visit)
                              .set<&Payment::method>(QStringLiteral("cash"))
                              .set<&Payment::amount>(amount)
                              .set<&Payment::createdAt>(at);
            if (voided)
                values.set<&Payment::voidedAt>(at);
            return insertRow(c, values);
        });
    }
    // The role text also serves as name and PIN hash, so two members with the same role differ in
    // their id alone. The role is not checked, which lets a test store one the service does not
    // know.
    std::int64_t addStaff(const char* role, bool active)
    {
        return onDb([=](Connection& c) {
            return insertRow(c, StaffCompanion()
                                    .set<&StaffRow::name>(QString::fromUtf8(role))
                                    .set<&StaffRow::pinHash>(QString::fromUtf8(role))
                                    .set<&StaffRow::role>(QString::fromUtf8(role))
                                    .set<&StaffRow::active>(active));
        });
    }
    // The entries of one action, oldest first.
    std::vector<ActivityEntry> logged(const char* action)
    {
        // The log gives the newest entry first, so putting each match at the front turns the order
        // round. Entries come from the day of now, so moving now to another day changes what is
        // found.
        std::vector<ActivityEntry> out;
        for (const auto& e : runTask(activity.day(now)))
            if (e.action == QString::fromUtf8(action))
                out.insert(out.begin(), e);
        return out;
    }
    std::int64_t menuVersion() { return runTask(settings.menuVersion()); }
    // Must match the text that describe builds for MenuChanged.
    std::string menuChangedTo(std::int64_t version) { return "MenuChanged " + std::to_string(version); }
};

// "code: message" of the phone-facing refusal that fn throws; empty when it throws none.
template <typename Fn>
std::string phoneRefusal(Fn fn)
{
    try {
        // Any other exception, such as a RefusedAction meant for staff, is not caught and passes
        // on to the test.
        fn();
    } catch (const ProtocolException& e) {
        return utf8(e.toString());
    }
    return {};
}

} // namespace ostrel::test
