// FloorPlanService: floors and their layouts, chosen floor and watches.
#include "host/services/menu/floor_plan_service.h"

#include "core/refused_action.h"
#include "host/db/database.h"
#include "host/db/sql/table_ops.h"
#include "host/db/tables/floor_tables.h"
#include "host/db/watch.h"
#include "host/services/menu/floor_plan_rows.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"
#include "host/services/staff/staff_access.h"

#include <stdexcept>
#include <utility>

namespace ostrel {
namespace {

// Each writing method calls this first inside its transaction, so the role is checked in the same
// job as the write and a refusal comes before any row is touched.
void requireManager(Connection& db, std::optional<std::int64_t> actor)
{
    requireRole(db, actor, StaffRole::manager, FloorPlanService::kPlanNeedsManager);
}

// Gives the trimmed name and throws for a blank one. addFloor() and renameFloor() call it before
// they turn to the database.
QString floorName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw std::invalid_argument(FloorPlanService::kNameNeeded);
    return trimmed;
}

} // namespace

FloorPlanService::FloorPlanService(AppDatabase& db, SettingsService& settings, ActivityLog& activity)
    : m_db(db), m_settings(settings), m_activity(activity)
{
}

QCoro::Task<FloorPlanService::FloorChoice> FloorPlanService::choose(std::optional<std::int64_t> floorId)
{
    auto finding = m_db.ensureFirstFloor();
    const std::int64_t first = co_await finding;
    // No id, 0 or -1 all choose the first floor. An id such as 7 is passed on without checking
    // that it exists, which is why the writing paths call requireFloor(). The first floor's id is
    // handed along in either case, since rows without a floor can only be matched with it.
    co_return FloorChoice{.floor = floorId && *floorId >= 1 ? *floorId : first, .first = first};
}

// The shared last step of every change here: a new menu version, then an entry in the staff's
// activity log. It is awaited after the transaction has finished, so a failure in this step does
// not undo the stored change.
QCoro::Task<> FloorPlanService::announce(QString action, QString details, QString table)
{
    auto bumping = m_settings.bumpMenuVersion();
    co_await bumping;
    auto logging = m_activity.staff(action, {.details = details, .table = table});
    co_await logging;
}

QCoro::Task<FloorLayout> FloorPlanService::layout(std::optional<std::int64_t> floorId)
{
    auto choosing = choose(floorId);
    const FloorChoice choice = co_await choosing;
    // Floor and first floor both go to the worker, because readLayout() must know whether the rows
    // without a floor belong to the floor it reads.
    auto reading = m_db.run([choice](Connection& db) { return readLayout(db, choice.floor, choice.first); });
    co_return co_await reading;
}

Stream<FloorLayout> FloorPlanService::watch(std::optional<std::int64_t> floorId)
{
    // FloorRow is watched too, because which floor is the first depends on that table. The floor
    // is chosen anew at each reading, so a watch without an id follows the first floor if it
    // changes. The callback holds `this`, so the service has to outlive the stream.
    return watchTables<FloorLayout>(m_db, {&DiningTableRow::table(), &FloorZoneRow::table(), &FloorRow::table()},
                                    [this, floorId] { return layout(floorId); });
}

QCoro::Task<std::vector<RestaurantFloor>> FloorPlanService::floors()
{
    auto finding = m_db.ensureFirstFloor();
    // The id is not needed here; the wait has the first floor in place before the list is read.
    co_await finding;
    auto reading = m_db.run([](Connection& db) { return readFloors(db); });
    co_return co_await reading;
}

Stream<std::vector<RestaurantFloor>> FloorPlanService::watchFloors()
{
    return watchTables<std::vector<RestaurantFloor>>(m_db, {&FloorRow::table()}, [this] { return floors(); });
}

QCoro::Task<std::int64_t> FloorPlanService::addFloor(QString name, std::optional<std::int64_t> actor)
{
    const QString trimmed = floorName(name);
    auto sorting = m_db.nextSort(FloorRow::table(), "sort");
    // The sort value is fetched in a step of its own, before the transaction that uses it and
    // before the role check.
    const std::int64_t sort = co_await sorting;
    auto adding = m_db.transaction([trimmed, sort, actor](Connection& db) {
        requireManager(db, actor);
        // The result of the insert travels out through the transaction and becomes the id this
        // method returns.
        return insertRow(db, FloorsCompanion().set<&FloorRow::name>(trimmed).set<&FloorRow::sort>(sort));
    });
    const std::int64_t id = co_await adding;
    auto announcing = announce(QStringLiteral("floor_added"), trimmed);
    co_await announcing;
    co_return id;
}

QCoro::Task<> FloorPlanService::renameFloor(std::int64_t floorId, QString name, std::optional<std::int64_t> actor)
{
    const QString trimmed = floorName(name);
    auto renaming = m_db.transaction([floorId, trimmed, actor](Connection& db) {
        requireManager(db, actor);
        // Without this check an unknown id would match no row in the update, and a rename that
        // never happened would be announced.
        requireFloor(db, floorId);
        updateRows(db, FloorsCompanion().set<&FloorRow::name>(trimmed), "id = ?", {floorId});
    });
    co_await renaming;
    auto announcing = announce(QStringLiteral("floor_renamed"), trimmed);
    co_await announcing;
}

QCoro::Task<> FloorPlanService::deleteFloor(std::int64_t floorId, std::optional<std::int64_t> actor)
{
    auto finding = m_db.ensureFirstFloor();
    // removeFloor() needs the first floor's id to find tables and zones stored without a floor,
    // which count against the first floor only.
    const std::int64_t first = co_await finding;
    auto removing = m_db.transaction([floorId, first, actor](Connection& db) {
        requireManager(db, actor);
        return removeFloor(db, floorId, first);
    });
    // The name comes out of the transaction because the floor's row is gone by the time the log
    // entry is written.
    const QString name = co_await removing;
    auto announcing = announce(QStringLiteral("floor_deleted"), name);
    co_await announcing;
}

QCoro::Task<> FloorPlanService::moveTableToFloor(std::int64_t tableId, std::int64_t floorId,
                                                std::optional<std::int64_t> actor)
{
    auto choosing = choose(floorId);
    // A floorId below 1 means the first floor here too.
    const std::int64_t floor = (co_await choosing).floor;
    auto moving = m_db.transaction([tableId, floor, actor](Connection& db) {
        requireManager(db, actor);
        const QString name = requireFloor(db, floor);
        // Read before the update, for the label in the log entry and to refuse an unknown table.
        // Archived tables are not filtered out, so they can be moved as well.
        const auto tables = selectRows<DiningTableRow>(db, "WHERE id = ?", {tableId});
        if (tables.empty())
            throw RefusedAction(kTableGone);
        // The old coordinates belonged to the other floor's plan. With -1 the table counts as
        // unplaced, and readLayout() shows it on a free spot until a saved layout gives it a
        // position. This happens even when the table already stood on the chosen floor.
        updateRows(db,
                   DiningTablesCompanion()
                       .set<&DiningTableRow::floorId>(floor)
                       .set<&DiningTableRow::posX>(-1)
                       .set<&DiningTableRow::posY>(-1),
                   "id = ?", {tableId});
        return std::pair{tables.front().label, name};
    });
    const auto [label, name] = co_await moving;
    auto announcing = announce(QStringLiteral("table_floor_changed"), name, label);
    co_await announcing;
}

QCoro::Task<> FloorPlanService::save(FloorLayout layout, std::optional<std::int64_t> actor)
{
    auto choosing = choose(layout.floorId);
    const FloorChoice choice = co_await choosing;
    // Tables and zones are written in one transaction, so a refusal for the role or a missing
    // floor leaves the stored plan as it was. A layout whose floorId is below 1 is saved to the
    // first floor.
    auto writing = m_db.transaction([layout, choice, actor](Connection& db) {
        requireManager(db, actor);
        writeLayout(db, layout, choice.floor, choice.first);
    });
    co_await writing;
    auto announcing = announce(QStringLiteral("floor_plan_saved"));
    co_await announcing;
}

QCoro::Task<std::set<std::int64_t>> FloorPlanService::unplacedTableIds()
{
    auto reading = m_db.run([](Connection& db) { return readUnplacedTables(db); });
    co_return co_await reading;
}

QCoro::Task<std::int64_t> FloorPlanService::floorOfTable(std::int64_t tableId)
{
    auto reading = m_db.run([tableId](Connection& db) {
        const auto tables = selectRows<DiningTableRow>(db, "WHERE id = ?", {tableId});
        // An unknown table gives the same empty result as a table without a floor, so both are
        // answered with the first floor below.
        return tables.empty() ? std::nullopt : tables.front().floorId;
    });
    const std::optional<std::int64_t> floor = co_await reading;
    if (floor)
        co_return *floor;
    auto finding = m_db.ensureFirstFloor();
    co_return co_await finding;
}

// Does not ask for a first floor beforehand, unlike floors(): with none or one stored, the result
// is empty either way.
QCoro::Task<std::map<std::int64_t, QString>> FloorPlanService::tableFloorNames()
{
    auto reading = m_db.run([](Connection& db) { return readTableFloorNames(db); });
    co_return co_await reading;
}

Stream<std::map<std::int64_t, QString>> FloorPlanService::watchTableFloorNames()
{
    // Zones are not watched, because the names depend only on the tables' labels and floors and on
    // the floors themselves.
    return watchTables<std::map<std::int64_t, QString>>(m_db, {&DiningTableRow::table(), &FloorRow::table()},
                                                        [this] { return tableFloorNames(); });
}

} // namespace ostrel
