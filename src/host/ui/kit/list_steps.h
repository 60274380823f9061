#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>

namespace ostrel {

// Status steps of lists (a request done, an order moved on) one at a time across the whole staff
// UI. A step pressed while another runs is refused and says so; a press on a row that has just
// taken another's place is the kit's press rule's (StillPress) to stop.
class ListSteps {
public:
    // The staff UI's one instance.
    [[nodiscard]] static ListSteps& shared();

    // No step running.
    [[nodiscard]] bool ready() const { return !m_running; }
    // Runs the action through guard when ready; otherwise tells staff, through guard too.
    QCoro::Task<> run(QPointer<QObject> context, std::function<QCoro::Task<>()> action);

private:
    bool m_running = false;
};

// What a step refused while another runs says.
inline constexpr const char* kAnotherStepRuns = "Another step is still being saved. Press again in a moment.";

} // namespace ostrel
