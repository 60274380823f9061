#pragma once

#include "core/async/stream.h"
#include "core/models/floor.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace ostrel {

class ActivityLog;
class AppDatabase;
class SettingsService;

// The restaurant's floors and each floor's plan: where its tables stand and which areas,
// walls and labels are drawn. Table records themselves belong to the floor service. Every
// write raises the menu version, because the phones draw the floor map from the menu.
//
// A floor id that is none or below 1 means the first floor (lowest sort, then lowest id), which
// also holds the tables and zones stored without a floor.
class FloorPlanService {
public:
    static constexpr const char* kNameNeeded = "Enter a name for the floor";
    static constexpr const char* kLastFloor = "A restaurant needs at least one floor";
    static constexpr const char* kFloorHasTables = "This floor still has tables";
    static constexpr const char* kFloorGone = "This floor no longer exists";
    static constexpr const char* kTableGone = "This table no longer exists";
    static constexpr const char* kPlanNeedsManager = "Only an owner or a manager can change the floor plan";

    FloorPlanService(AppDatabase& db, SettingsService& settings, ActivityLog& activity);

    // The floor's non-archived tables held to the canvas, those without a place on a free spot
    // (only shown there: they stay unplaced until a save), and its zones as stored.
    [[nodiscard]] QCoro::Task<FloorLayout> layout(std::optional<std::int64_t> floorId = std::nullopt);
    // The layout now and after every change of the tables, zones or floors.
    [[nodiscard]] Stream<FloorLayout> watch(std::optional<std::int64_t> floorId = std::nullopt);

    // Ordered by sort, then id; the first floor is made when there is none.
    [[nodiscard]] QCoro::Task<std::vector<RestaurantFloor>> floors();
    [[nodiscard]] Stream<std::vector<RestaurantFloor>> watchFloors();

    // The changes below are for owners and managers (`actor`); without an actor only while
    // nobody is on the staff list yet.
    // A blank name is refused with std::invalid_argument; gives the new floor's id.
    QCoro::Task<std::int64_t> addFloor(QString name, std::optional<std::int64_t> actor = std::nullopt);
    QCoro::Task<> renameFloor(std::int64_t floorId, QString name, std::optional<std::int64_t> actor = std::nullopt);
    // Refused for the last floor and for a floor with tables that are not archived.
    QCoro::Task<> deleteFloor(std::int64_t floorId, std::optional<std::int64_t> actor = std::nullopt);
    // The table goes to the floor without a place; floor ids below 1 mean the first floor.
    QCoro::Task<> moveTableToFloor(std::int64_t tableId, std::int64_t floorId,
                                   std::optional<std::int64_t> actor = std::nullopt);
    // Stores the positions of the layout's tables, which then stand on its floor, and makes the
    // floor's zones those of the layout; zones that are new to the floor get new ids.
    QCoro::Task<> save(FloorLayout layout, std::optional<std::int64_t> actor = std::nullopt);

    // The non-archived tables on any floor that have no place yet.
    [[nodiscard]] QCoro::Task<std::set<std::int64_t>> unplacedTableIds();
    // The first floor for a table without a floor or an id that no table has.
    [[nodiscard]] QCoro::Task<std::int64_t> floorOfTable(std::int64_t tableId);
    // The floor name of each non-archived table whose trimmed label is used on more than one
    // floor, for table cards; empty with fewer than two floors.
    [[nodiscard]] QCoro::Task<std::map<std::int64_t, QString>> tableFloorNames();
    [[nodiscard]] Stream<std::map<std::int64_t, QString>> watchTableFloorNames();

private:
    // The given floor when it is 1 or more, else the first floor (made when there is none),
    // together with the first floor's id.
    struct FloorChoice {
        std::int64_t floor = 0;
        std::int64_t first = 0;
    };
    QCoro::Task<FloorChoice> choose(std::optional<std::int64_t> floorId);
    QCoro::Task<> announce(QString action, QString details = {}, QString table = {});

    AppDatabase& m_db;
    SettingsService& m_settings;
    ActivityLog& m_activity;
};

} // namespace ostrel
