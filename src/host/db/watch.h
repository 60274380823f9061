#pragma once

#include "core/async/stream.h"
#include "core/async/task.h"
#include "host/db/database.h"
#include "host/db/sql/table.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>

namespace ostrel {

namespace detail {

// One listening of a watched query. Every change report that names a watched table earns
// exactly one more load; loads run one at a time, in report order, and none while paused.
template <typename T>
struct Watch : std::enable_shared_from_this<Watch<T>> {
    Watch(StreamSink<T> s, std::function<QCoro::Task<T>()> l) : sink(std::move(s)), load(std::move(l)) {}

    StreamSink<T> sink;
    std::function<QCoro::Task<T>()> load;
    Subscription reports;
    int pending = 1; // the first load
    bool loading = false;
    bool reportsEnded = false;
    bool stopped = false;

    void stop()
    {
        stopped = true;
        reports.cancel();
    }

    void fail(std::exception_ptr error)
    {
        stop();
        sink.error(error);
        sink.done();
    }

    void next()
    {
        if (stopped || loading || sink.paused())
            return;
        if (pending == 0) {
            if (reportsEnded) {
                stop();
                sink.done();
            }
            return;
        }
        --pending;
        loading = true;
        spawn(runLoad(this->shared_from_this()));
    }

    static QCoro::Task<> runLoad(std::shared_ptr<Watch> self)
    {
        std::optional<T> result;
        try {
            auto loaded = self->load();
            result.emplace(co_await loaded);
        } catch (...) {
            self->loading = false;
            if (!self->stopped)
                self->fail(std::current_exception());
            co_return;
        }
        self->loading = false;
        if (self->stopped)
            co_return;
        self->sink.data(*result);
        self->next();
    }
};

} // namespace detail

// A live view of a query: the load's result at once and again after every change of one of
// the watched tables. Nothing runs until the stream is listened to; a failing load ends it.
template <typename T>
[[nodiscard]] Stream<T> watchTables(AppDatabase& db, std::initializer_list<const TableInfo*> tables,
                                    std::function<QCoro::Task<T>()> load)
{
    TableNames watched;
    for (const TableInfo* table : tables)
        watched.insert(table->name());
    return Stream<T>([&db, watched, load](StreamSink<T> sink) -> std::function<void()> {
        auto watch = std::make_shared<detail::Watch<T>>(std::move(sink), load);
        std::weak_ptr<detail::Watch<T>> weak = watch;
        // Subscribed before the first load, so a change made during it is not missed.
        watch->reports = db.changes().listen(
            [weak, watched](const TableNames& changed) {
                auto w = weak.lock();
                const bool concerns = std::any_of(changed.begin(), changed.end(),
                                                  [&](const std::string& t) { return watched.contains(t); });
                if (w && concerns) {
                    ++w->pending;
                    w->next();
                }
            },
            [weak](std::exception_ptr error) {
                if (auto w = weak.lock())
                    w->fail(error);
            },
            [weak] {
                if (auto w = weak.lock()) {
                    w->reportsEnded = true;
                    w->next();
                }
            });
        watch->sink.onResume([weak] {
            if (auto w = weak.lock())
                w->next();
        });
        watch->next();
        return [watch] { watch->stop(); };
    });
}

} // namespace ostrel
