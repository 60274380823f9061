#pragma once

#include "core/async/stream.h"

#include <functional>
#include <memory>
#include <optional>

namespace ostrel {

// A live view of state kept in memory: `read()` at once, then again after every value of
// `trigger` that `counts` (every value without it). Ends when the trigger ends.
template <typename T, typename E>
[[nodiscard]] Stream<T> readOn(Stream<E> trigger, std::function<T()> read,
                               std::function<bool(const E&)> counts = nullptr)
{
    return Stream<T>([trigger, read, counts](StreamSink<T> sink) -> std::function<void()> {
        sink.data(read());
        auto listening = std::make_shared<Subscription>(trigger.listen(
            [sink, read, counts](const E& value) {
                if (!counts || counts(value))
                    sink.data(read());
            },
            [sink](std::exception_ptr e) { sink.error(e); }, [sink] { sink.done(); }));
        return [listening] { listening->cancel(); };
    });
}

// Each value of `source` passed through `read`; with `onlyChanges`, a reading equal to the one
// told before is not told again.
template <typename T, typename S, typename Read>
[[nodiscard]] Stream<T> mapped(Stream<S> source, Read read, bool onlyChanges = false)
{
    return Stream<T>([source, read, onlyChanges](StreamSink<T> sink) -> std::function<void()> {
        auto last = std::make_shared<std::optional<T>>();
        auto listening = std::make_shared<Subscription>(source.listen(
            [sink, read, last, onlyChanges](const S& value) {
                T reading = read(value);
                if (onlyChanges && *last == reading)
                    return;
                *last = reading;
                sink.data(reading);
            },
            [sink](std::exception_ptr e) { sink.error(e); }, [sink] { sink.done(); }));
        return [listening] { listening->cancel(); };
    });
}

} // namespace ostrel
