/*
 * Checks the delivery rules of streams and the path of errors nobody handles. Recorder notes what
 * a listener receives, so the tests can compare values, errors and ends across cancelling,
 * pausing, closing and late delivery. The last tests cover tasks and timer callbacks, whose
 * failures go to the same process-wide reporter.
 */
#include "core/async/stream.h"
#include "core/async/task.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <stdexcept>

#include "support/run_task.h"

namespace ostrel {
namespace {

// The handlers keep a pointer to the recorder, so it must stay in place for as long as its
// subscription can deliver.
struct Recorder {
    std::vector<int> values;
    int errors = 0;
    int dones = 0;
    Subscription listen(const Stream<int>& s)
    {
        return s.listen([this](const int& v) { values.push_back(v); }, [this](std::exception_ptr) { ++errors; },
                        [this] { ++dones; });
    }
};

TEST(Stream, BroadcastReachesOnlyCurrentListeners)
{
    StreamController<int> c;
    Recorder a, b;
    auto subA = a.listen(c.stream());
    c.add(1);
    {
        // The subscription ends with this block, so b receives 2 but neither the 3 nor the end of
        // the stream.
        auto subB = b.listen(c.stream());
        c.add(2);
    }
    c.add(3);
    c.close();
    EXPECT_EQ(a.values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b.values, (std::vector<int>{2}));
    EXPECT_EQ(a.dones, 1);
    EXPECT_EQ(b.dones, 0);
    EXPECT_FALSE(c.hasListeners());
}

TEST(Stream, ListenerMayCancelItselfDuringDelivery)
{
    StreamController<int> c;
    // Declared before the listener, which captures it by reference in order to cancel it from
    // inside the delivery.
    Subscription sub;
    std::vector<int> seen;
    sub = c.stream().listen([&](const int& v) {
        seen.push_back(v);
        sub.cancel();
    });
    c.add(1);
    c.add(2);
    EXPECT_EQ(seen, std::vector<int>{1});
}

TEST(Stream, ListenerExceptionGoesToReporterAndDeliveryGoesOn)
{
    int reported = 0;
    setErrorReporter([&](std::exception_ptr) { ++reported; });
    StreamController<int> c;
    auto bad = c.stream().listen([](const int&) { throw std::runtime_error("listener"); });
    Recorder good;
    auto sub = good.listen(c.stream());
    // The throwing listener was added first, so the 7 in the recorder shows that delivery went on
    // past the error.
    c.add(7);
    // The reporter refers to a local counter and serves the whole process, so it is taken out
    // before the test ends.
    setErrorReporter({});
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(good.values, std::vector<int>{7});
}

TEST(Stream, SourceStopsWhenSubscriptionEndsAndDropsLateValues)
{
    std::optional<StreamSink<int>> sink;
    int stops = 0;
    // This function runs when someone listens, and what it returns is called when the subscription
    // ends. The sink is kept outside so that a value can be sent after that.
    Stream<int> s([&](StreamSink<int> k) -> std::function<void()> {
        sink.emplace(std::move(k));
        return [&] { ++stops; };
    });
    Recorder r;
    {
        auto sub = r.listen(s);
        sink->data(1);
    }
    sink->data(2);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(r.values, std::vector<int>{1});
    EXPECT_FALSE(sink->listening());
}

TEST(Stream, PausedListenerGetsWhatCameMeanwhileInOrderOnResume)
{
    StreamController<int> c;
    Recorder r, other;
    auto sub = r.listen(c.stream());
    auto otherSub = other.listen(c.stream());
    // Values, the error and the end are all held back for this listener and handed over inside
    // resume().
    sub.pause();
    c.add(1);
    c.addError(std::make_exception_ptr(std::runtime_error("x")));
    c.add(2);
    c.close();
    EXPECT_TRUE(r.values.empty());
    EXPECT_EQ(r.errors + r.dones, 0);
    EXPECT_EQ(other.values, (std::vector<int>{1, 2})) << "a pause is its listener's own";
    sub.resume();
    EXPECT_EQ(r.values, (std::vector<int>{1, 2}));
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(r.dones, 1);
}

TEST(Stream, ListenAfterCloseIsDoneAtOnce)
{
    StreamController<int> c;
    c.close();
    Recorder r;
    auto sub = r.listen(c.stream());
    EXPECT_EQ(r.dones, 1);
}

TEST(Stream, ErrorWithoutHandlerGoesToReporter)
{
    int reported = 0;
    setErrorReporter([&](std::exception_ptr) { ++reported; });
    StreamController<int> c;
    auto sub = c.stream().listen([](const int&) {});
    c.addError(std::make_exception_ptr(std::runtime_error("x")));
    setErrorReporter({});
    EXPECT_EQ(reported, 1);
}

TEST(Stream, LaterDeliveryKeepsOrderAndReachesListenersOfTheMoment)
{
    StreamController<int> c(Delivery::Later);
    Recorder early, late, gone;
    auto subEarly = early.listen(c.stream());
    auto subGone = gone.listen(c.stream());
    c.add(1);
    c.add(2);
    // Listens after 1 and 2 were added but before either is delivered, and still gets only 3: the
    // listeners are settled when a value is added, not when it arrives.
    auto subLate = late.listen(c.stream());
    subGone.cancel(); // cancelled before delivery: nothing arrives
    c.add(3);
    EXPECT_TRUE(early.values.empty()); // nothing inside add()
    c.close();
    c.add(4); // after close: dropped
    EXPECT_TRUE(test::runUntil([&] { return early.dones == 1 && late.dones == 1; }));
    EXPECT_EQ(early.values, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(late.values, std::vector<int>{3});
    EXPECT_TRUE(gone.values.empty());
}

QCoro::Task<int> later(int v)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    co_return v;
}

QCoro::Task<> failLater()
{
    // Suspends first, so the error is thrown from the loop after spawn() has returned and not
    // inside the call.
    co_await later(0);
    throw std::runtime_error("detached failure");
}

TEST(Task, RunTaskReturnsValueAndRethrows)
{
    EXPECT_EQ(test::runTask(later(42)), 42);
    EXPECT_THROW(test::runTask(failLater()), std::runtime_error);
}

TEST(Task, DetachedFailureAndTimerCallbackReachReporter)
{
    QStringList reported;
    setErrorReporter([&](std::exception_ptr e) { reported << errorMessage(e); });
    spawn(failLater());
    // guarded() catches the error and reports it, since an exception must not leave a handler
    // called by Qt's event loop.
    QTimer::singleShot(0, guarded([] { throw std::logic_error("timer failure"); }));
    EXPECT_TRUE(test::runUntil([&] { return reported.size() == 2; }));
    setErrorReporter({});
    // The two failures come from separate timers, so the order in which they are reported is not
    // relied on.
    reported.sort();
    EXPECT_EQ(reported, (QStringList{QStringLiteral("detached failure"), QStringLiteral("timer failure")}));
}

} // namespace
} // namespace ostrel
