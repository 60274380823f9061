#pragma once

#include "core/async/error_hook.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ostrel {

// Ends a listening when destroyed (or on cancel()); movable, not copyable.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel()
    {
        if (auto fn = std::exchange(m_cancel, {}))
            fn();
    }
    [[nodiscard]] bool active() const { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

namespace detail {

template <typename T>
struct Listener {
    std::function<void(const T&)> onData;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onDone;
    bool active = true;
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

// What a stream's source pushes into. Once the listener has cancelled or the stream is done,
// every further call is dropped.
template <typename T>
class StreamSink {
public:
    explicit StreamSink(std::shared_ptr<detail::Listener<T>> listener) : m_listener(std::move(listener)) {}

    void data(const T& value) const
    {
        if (m_listener->active)
            detail::deliver(m_listener->onData, value);
    }
    void error(std::exception_ptr e) const
    {
        if (!m_listener->active)
            return;
        if (m_listener->onError)
            detail::deliver(m_listener->onError, e);
        else
            reportError(e);
    }
    void done() const
    {
        if (!m_listener->active)
            return;
        m_listener->active = false;
        if (m_listener->onDone)
            detail::deliver(m_listener->onDone);
    }
    [[nodiscard]] bool listening() const { return m_listener->active; }

private:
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
        auto listener = std::make_shared<detail::Listener<T>>(
            detail::Listener<T>{std::move(onData), std::move(onError), std::move(onDone)});
        auto stop = m_start(StreamSink<T>(listener));
        return Subscription([listener, stop = std::move(stop)] {
            listener->active = false;
            if (stop)
                stop();
        });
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
    ~StreamController() { close(); }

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
    // sink whose listener cancelled before a later delivery drops it.
    template <typename Fn>
    void dispatch(Fn fn)
    {
        auto sinks = m_state->sinks;
        if (m_delivery == Delivery::Now || !QCoreApplication::instance()) {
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
