#pragma once

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QMetaObject>

#include <coroutine>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace ostrel {

// Runs asynchronous jobs on the event loop one after another: each starts only after every job
// queued before it has ended, whether that one succeeded or failed. Each caller gets its own
// job's outcome.
class TaskChain {
public:
    // `makeJob()` gives the job's QCoro::Task; it is called when the job's turn comes.
    template <typename MakeJob>
    auto run(MakeJob makeJob) -> std::invoke_result_t<MakeJob>
    {
        auto previous = std::exchange(m_tail, std::make_shared<Turn>());
        return runAfter(std::move(previous), m_tail, std::move(makeJob));
    }

private:
    struct Turn {
        bool ended = false;
        std::vector<std::coroutine_handle<>> waiting;

        void end()
        {
            ended = true;
            // Later on the loop, so that the next job never starts inside the end of this one.
            for (auto handle : std::exchange(waiting, {}))
                QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); },
                                          Qt::QueuedConnection);
        }
    };

    struct TurnComes {
        std::shared_ptr<Turn> previous;
        [[nodiscard]] bool await_ready() const noexcept { return previous->ended; }
        void await_suspend(std::coroutine_handle<> handle) { previous->waiting.push_back(handle); }
        void await_resume() const noexcept {}
    };

    struct EndsTurn {
        std::shared_ptr<Turn> turn;
        ~EndsTurn() { turn->end(); }
    };

    template <typename MakeJob>
    static std::invoke_result_t<MakeJob> runAfter(std::shared_ptr<Turn> previous, std::shared_ptr<Turn> mine,
                                                  MakeJob makeJob)
    {
        TurnComes turnComes{std::move(previous)};
        co_await turnComes;
        const EndsTurn ending{std::move(mine)};
        auto job = makeJob();
        co_return co_await job;
    }

    std::shared_ptr<Turn> m_tail = [] {
        auto done = std::make_shared<Turn>();
        done->ended = true;
        return done;
    }();
};

} // namespace ostrel
