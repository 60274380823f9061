#pragma once

#include "core/async/error_hook.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace ostrel {

namespace detail {

// What a subscription controls of its listening: the end, the pause and the deliveries held
// while paused.
struct ListenerState {
    bool active = true;
    // The source has said done; what it pushes later is dropped.
    bool ended = false;
    bool paused = false;
    std::deque<std::function<void()>> held;
    // The source's own part of a resume, once the held deliveries are through.
    std::function<void()> onResume;

    void pass(std::function<void()> delivery)
    {
        if (paused)
            held.push_back(std::move(delivery));
        else
            delivery();
    }
    void resume()
    {
        paused = false;
        while (active && !paused && !held.empty()) {
            auto delivery = std::move(held.front());
            held.pop_front();
            delivery();
        }
        if (active && !paused && onResume) {
            auto hook = onResume;
            hook();
        }
    }
    void stop()
    {
        active = false;
        held.clear();
        onResume = {};
    }
};

template <typename T>
struct Listener : ListenerState {
    Listener(std::function<void(const T&)> data, std::function<void(std::exception_ptr)> error, std::function<void()> done)
        : onData(std::move(data)), onError(std::move(error)), onDone(std::move(done))
    {
    }
    std::function<void(const T&)> onData;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onDone;
};

// A listener's own exception must not stop delivery to the others.
template <typename Fn, typename... Args>
void deliver(const Fn& fn, Args&&... args)
{
    try {
        fn(std::forward<Args>(args)...);
    } catch (...) {
        reportError(std::current_exception());
    }
}

} // namespace detail

// Ends a listening when destroyed (or on cancel()); movable, not copyable. While paused, what
// the stream gives is held and arrives, in order, on resume; sources that work for their
// listener (loads, polls) wait as well.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel, std::shared_ptr<detail::ListenerState> state = {})
        : m_cancel(std::move(cancel)), m_state(std::move(state))
    {
    }
    Subscription(Subscription&& other) noexcept
        : m_cancel(std::exchange(other.m_cancel, {})), m_state(std::exchange(other.m_state, {}))
    {
    }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
            m_state = std::exchange(other.m_state, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel()
    {
        m_state.reset();
        if (auto fn = std::exchange(m_cancel, {}))
            fn();
    }
    [[nodiscard]] bool active() const { return static_cast<bool>(m_cancel); }

    void pause()
    {
        if (m_state)
            m_state->paused = true;
    }
    void resume()
    {
        // A delivery may cancel this subscription; the state must outlive the loop.
        if (auto state = m_state; state && state->paused)
            state->resume();
    }
    [[nodiscard]] bool paused() const { return m_state && m_state->paused; }

private:
    std::function<void()> m_cancel;
    std::shared_ptr<detail::ListenerState> m_state;
};

// What a stream's source pushes into. Once the listener has cancelled or the stream is done,
// every further call is dropped.
template <typename T>
class StreamSink {
public:
    explicit StreamSink(std::shared_ptr<detail::Listener<T>> listener) : m_listener(std::move(listener)) {}

    void data(const T& value) const
    {
        if (!accepting())
            return;
        // Held deliveries point at their listener, which owns them: no cycle, and they run
        // only while it lives. Not through pass(): the value is copied only when held.
        if (!m_listener->paused)
            detail::deliver(m_listener->onData, value);
        else
            m_listener->held.push_back([l = m_listener.get(), value] { detail::deliver(l->onData, value); });
    }
    void error(std::exception_ptr e) const
    {
        if (!accepting())
            return;
        m_listener->pass([l = m_listener.get(), e] {
            if (l->onError)
                detail::deliver(l->onError, e);
            else
                reportError(e);
        });
    }
    void done() const
    {
        if (!accepting())
            return;
        m_listener->ended = true;
        m_listener->pass([l = m_listener.get()] {
            l->active = false;
            if (l->onDone)
                detail::deliver(l->onDone);
        });
    }
    [[nodiscard]] bool listening() const { return m_listener->active; }
    // A source that works for its listener does no work while this holds.
    [[nodiscard]] bool paused() const { return m_listener->paused; }
    // Called when the listener resumes, after what was held has arrived.
    void onResume(std::function<void()> hook) const { m_listener->onResume = std::move(hook); }

private:
    [[nodiscard]] bool accepting() const { return m_listener->active && !m_listener->ended; }

    std::shared_ptr<detail::Listener<T>> m_listener;
};

// A sequence of values over time with an error and a done signal. A stream is a recipe: each
// listen() starts its source anew, and the subscription's end stops it.
template <typename T>
class Stream {
public:
    using DataFn = std::function<void(const T&)>;
    using ErrorFn = std::function<void(std::exception_ptr)>;
    using DoneFn = std::function<void()>;
    // Starts the source for one listener; returns what stops it.
    using Start = std::function<std::function<void()>(StreamSink<T>)>;

    explicit Stream(Start start) : m_start(std::move(start)) {}

    [[nodiscard]] Subscription listen(DataFn onData, ErrorFn onError = {}, DoneFn onDone = {}) const
    {
        auto listener = std::make_shared<detail::Listener<T>>(std::move(onData), std::move(onError), std::move(onDone));
        auto stop = m_start(StreamSink<T>(listener));
        return Subscription(
            [listener, stop = std::move(stop)] {
                listener->stop();
                if (stop)
                    stop();
            },
            listener);
    }

private:
    Start m_start;
};

// When a broadcast source hands a value to its listeners: at once, inside add(), or later on
// the event loop, in the order of the adds, to the listeners that were there at the add.
enum class Delivery { Now, Later };

// A broadcast source: every listener receives what is added while it listens.
template <typename T>
class StreamController {
public:
    explicit StreamController(Delivery delivery = Delivery::Now) : m_delivery(delivery) {}
    StreamController(const StreamController&) = delete;
    StreamController& operator=(const StreamController&) = delete;
    ~StreamController()
    {
        // Without the application no later delivery can happen: the listeners are only let go.
        if (m_delivery == Delivery::Later && !QCoreApplication::instance())
            m_state->sinks.clear();
        close();
    }

    [[nodiscard]] Stream<T> stream() const
    {
        std::weak_ptr<State> weak = m_state;
        return Stream<T>([weak](StreamSink<T> sink) -> std::function<void()> {
            auto state = weak.lock();
            if (!state || state->closed) {
                sink.done();
                return {};
            }
            auto entry = std::make_shared<StreamSink<T>>(std::move(sink));
            state->sinks.push_back(entry);
            return [weak, entry] {
                if (auto s = weak.lock())
                    std::erase(s->sinks, entry);
            };
        });
    }

    void add(const T& value)
    {
        if (m_state->closed)
            return;
        dispatch([value](const StreamSink<T>& sink) { sink.data(value); });
    }
    void addError(std::exception_ptr e)
    {
        if (m_state->closed)
            return;
        dispatch([e](const StreamSink<T>& sink) { sink.error(e); });
    }
    void close()
    {
        if (m_state->closed)
            return;
        m_state->closed = true;
        dispatch([](const StreamSink<T>& sink) { sink.done(); });
        m_state->sinks.clear();
    }
    [[nodiscard]] bool hasListeners() const { return !m_state->sinks.empty(); }

private:
    struct State {
        std::vector<std::shared_ptr<StreamSink<T>>> sinks;
        bool closed = false;
    };

    // Works on a copy of the listener list: listeners may subscribe or cancel meanwhile, and a
    // sink whose listener cancelled before a later delivery drops it. A later delivery needs the
    // application's event loop; without it the add fails rather than delivering at once.
    template <typename Fn>
    void dispatch(Fn fn)
    {
        auto sinks = m_state->sinks;
        if (sinks.empty())
            return;
        if (m_delivery == Delivery::Later && !QCoreApplication::instance())
            throw std::logic_error("a later delivery needs the application object");
        if (m_delivery == Delivery::Now) {
            for (const auto& sink : sinks)
                fn(*sink);
            return;
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [sinks = std::move(sinks), fn = std::move(fn)] {
                for (const auto& sink : sinks)
                    fn(*sink);
            },
            Qt::QueuedConnection);
    }

    Delivery m_delivery;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace ostrel
