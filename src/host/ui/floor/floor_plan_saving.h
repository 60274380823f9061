#pragma once

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>

namespace ostrel {

class FloorEditor;
class FloorPlanService;
class FloorService;

// How far a save got.
struct FloorSaveProgress {
    // Some step wrote to the database.
    bool stored = false;
    bool done = false;
};

// Writes the edited floor in the order that keeps ids right: removed tables are archived, new
// tables created (the draft takes their stored ids), changed tables updated, moved tables sent
// away, then the layout is written. Each finished step is recorded in the editor's stored and
// edited drafts, so after a failure a second save carries on with only what remains. The first
// failure ends the run and is passed on.
QCoro::Task<> saveFloorPlan(std::shared_ptr<FloorEditor> editor, std::shared_ptr<FloorSaveProgress> progress,
                            FloorService& floor, FloorPlanService& plan, std::optional<std::int64_t> actor);

} // namespace ostrel
