/*
 * Replaces the wall clock and real timers with one shared state that holds the current moment and
 * the list of timer entries. Code under test gets the Clock and Timers functions; the test then
 * calls advance, which runs the due actions within that call. Both functions own the state
 * jointly, so they stay valid after the ManualTime itself is gone.
 */
#pragma once

#include "core/async/task.h"
#include "core/async/timer.h"
#include "core/clock.h"

#include <QDateTime>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace ostrel::test {

// A clock that moves only when a test moves it, with timers that fire as it passes their
// deadlines, in deadline order, each with the clock set to its deadline.
class ManualTime {
public:
    explicit ManualTime(QDateTime start) : m_state(std::make_shared<State>()) { m_state->now = std::move(start); }

    [[nodiscard]] QDateTime now() const { return m_state->now; }
    [[nodiscard]] Clock clock() const
    {
        return [state = m_state] { return state->now; };
    }
    [[nodiscard]] Timers timers() const
    {
        return [state = m_state] { return std::make_unique<ManualTimer>(state); };
    }
    // Timers still waiting.
    [[nodiscard]] int pending() const
    {
        return static_cast<int>(std::count_if(m_state->entries.begin(), m_state->entries.end(),
                                              [](const auto& e) { return e->armed; }));
    }

    void advance(std::chrono::milliseconds by)
    {
        const QDateTime target = m_state->now.addMSecs(by.count());
        for (;;) {
            std::shared_ptr<Entry> due;
            // The strict comparison gives equal deadlines to the timer created first. The search
            // starts over after each action, since an action may start, stop or destroy timers.
            for (const auto& e : m_state->entries)
                if (e->armed && e->deadline <= target && (!due || e->deadline < due->deadline))
                    due = e;
            if (!due)
                break;
            // The entry is settled before its action runs, so a stop or a new start from inside
            // the action holds. A 30 ms repeating timer advanced by 100 ms fires at 30, 60 and 90
            // and keeps 120 as its next deadline.
            m_state->now = due->deadline;
            if (due->repeat)
                due->deadline = due->deadline.addMSecs(due->interval.count());
            else
                due->armed = false;
            guarded(due->action)();
        }
        m_state->now = target;
    }

private:
    struct Entry {
        bool armed = false;
        bool repeat = false;
        QDateTime deadline;
        std::chrono::milliseconds interval{0};
        std::function<void()> action;
    };
    struct State {
        QDateTime now;
        std::vector<std::shared_ptr<Entry>> entries;
    };

    class ManualTimer final : public Timer {
    public:
        explicit ManualTimer(std::shared_ptr<State> state) : m_state(std::move(state))
        {
            m_state->entries.push_back(m_entry);
        }
        ~ManualTimer() override { std::erase(m_state->entries, m_entry); }

        // Replaces the whole entry, so starting a waiting timer again drops its earlier deadline
        // and action.
        void start(std::chrono::milliseconds interval, std::function<void()> action, bool repeat) override
        {
            *m_entry = Entry{true, repeat, m_state->now.addMSecs(interval.count()), interval, std::move(action)};
        }
        void stop() override { m_entry->armed = false; }

    private:
        std::shared_ptr<State> m_state;
        std::shared_ptr<Entry> m_entry = std::make_shared<Entry>();
    };

    std::shared_ptr<State> m_state;
};

} // namespace ostrel::test
