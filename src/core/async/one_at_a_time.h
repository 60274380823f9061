#pragma once

#include "core/async/task.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <utility>

namespace ostrel {

// Work that staff start with a button: a second start while the first still runs does nothing,
// so a double click prints or backs up once. `start` makes the work's task; a task runs from the
// moment it is made, so it is made only when it may run.
class OneAtATime {
public:
    template <typename Start>
    void spawn(Start start)
    {
        if (*m_running)
            return;
        *m_running = true;
        QCoro::Task<> task = start();
        ostrel::spawn([](std::shared_ptr<bool> running, QCoro::Task<> work) -> QCoro::Task<> {
            struct Done {
                bool& running;
                ~Done() { running = false; }
            } done{*running};
            co_await std::move(work);
        }(m_running, std::move(task)));
    }

private:
    // Shared with the running work, which may outlive its owner.
    std::shared_ptr<bool> m_running = std::make_shared<bool>(false);
};

} // namespace ostrel
