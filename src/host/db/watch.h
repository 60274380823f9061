#pragma once

#include "core/async/stream.h"
#include "core/async/task.h"
#include "host/db/changes_since.h"
#include "host/db/database.h"
#include "host/db/sql/table.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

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

// How one listening of a watch loads and which reports earn it another load.
template <typename T, typename Report>
struct WatchPlan {
    std::function<QCoro::Task<T>()> load;
    std::function<bool(const Report&, Watch<T>&)> heard;
};

// Feeds a watch from a stream of change reports; `plan()` is made anew for every listening.
template <typename T, typename Report>
Stream<T> watchReports(Stream<Report> reports, std::function<WatchPlan<T, Report>()> plan)
{
    return Stream<T>([reports, plan](StreamSink<T> sink) -> std::function<void()> {
        WatchPlan<T, Report> made = plan();
        auto watch = std::make_shared<Watch<T>>(std::move(sink), std::move(made.load));
        std::weak_ptr<Watch<T>> weak = watch;
        // Subscribed before the first load, so a change made during it is not missed.
        watch->reports = reports.listen(
            [weak, heard = std::move(made.heard)](const Report& report) {
                auto w = weak.lock();
                if (w && heard(report, *w))
                    w->next();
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

inline TableNames namesOf(std::initializer_list<const TableInfo*> tables)
{
    TableNames names;
    for (const TableInfo* table : tables)
        names.insert(table->name());
    return names;
}

inline bool namesAny(const TableNames& changed, const TableNames& watched)
{
    return std::any_of(changed.begin(), changed.end(), [&](const std::string& t) { return watched.contains(t); });
}

} // namespace detail

// A live view of a query: the load's result at once and again after every change of one of
// the watched tables. Nothing runs until the stream is listened to; a failing load ends it.
template <typename T>
[[nodiscard]] Stream<T> watchTables(AppDatabase& db, std::initializer_list<const TableInfo*> tables,
                                    std::function<QCoro::Task<T>()> load)
{
    using Plan = detail::WatchPlan<T, TableNames>;
    return detail::watchReports<T, TableNames>(db.changes(), [load, watched = detail::namesOf(tables)] {
        return Plan{load, [watched](const TableNames& changed, detail::Watch<T>& w) {
                        if (!detail::namesAny(changed, watched))
                            return false;
                        ++w.pending;
                        return true;
                    }};
    });
}

// A live view that reads again only what changed: `load` is given every change since its last
// run, gathered into one, and reads those rows while it keeps the rest. Changes that arrive
// during a load earn one more load between them.
template <typename T>
[[nodiscard]] Stream<T> watchRows(AppDatabase& db, std::initializer_list<const TableInfo*> tables,
                                  std::function<QCoro::Task<T>(ChangesSince)> load)
{
    using Plan = detail::WatchPlan<T, TableChanges>;
    return detail::watchReports<T, TableChanges>(db.rowChanges(), [load, watched = detail::namesOf(tables)] {
        auto since = std::make_shared<ChangesSince>();
        return Plan{[since, load] { return load(std::exchange(*since, ChangesSince::none())); },
                    [since, watched](const TableChanges& changed, detail::Watch<T>& w) {
                        if (!detail::namesAny(changed.tables, watched))
                            return false;
                        since->add(changed);
                        w.pending = 1;
                        return true;
                    }};
    });
}

// A long read in slices, one job each so that other jobs run between them: `first` and then
// `more` until one gives the value.
template <typename T, typename First, typename More>
QCoro::Task<T> runInSlices(AppDatabase* db, First first, More more)
{
    auto starting = db->run(std::move(first));
    std::optional<T> value = co_await starting;
    while (!value) {
        auto slice = db->run(more);
        value = co_await slice;
    }
    co_return std::move(*value);
}

} // namespace ostrel
