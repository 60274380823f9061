/*
 * Drives the bus with real listeners that append what they receive to vectors, then compares
 * those. Emitting and receiving are separate steps, so each test emits first and waits with
 * runUntil before it looks at the result.
 */
#include "host/services/host_event_bus.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/run_task.h"

namespace ostrel {
namespace {

// The table id of a TableChanged, -1 for any other kind.
std::int64_t changedTable(const HostEvent& e)
{
    const auto* changed = std::get_if<TableChanged>(&e);
    return changed ? changed->tableId : -1;
}

TEST(HostEventBus, DeliversLaterInOrderToListenersOfTheMoment)
{
    HostEventBus bus;
    bus.emit(TableChanged{1}); // nobody listens: lost
    std::vector<std::int64_t> a, b;
    auto subA = bus.stream().listen([&](const HostEvent& e) { a.push_back(changedTable(e)); });
    auto subB = bus.stream().listen([&](const HostEvent& e) { b.push_back(changedTable(e)); });
    bus.emit(TableChanged{2});
    // Recorded as -1, so the expected 2, -1, 3 proves the order across event kinds.
    bus.emit(SocialChanged{});
    bus.emit(TableChanged{3});
    EXPECT_TRUE(a.empty()) << "emit must return before delivery";
    EXPECT_TRUE(test::runUntil([&] { return a.size() == 3 && b.size() == 3; }));
    EXPECT_EQ(a, (std::vector<std::int64_t>{2, -1, 3}));
    EXPECT_EQ(b, a);
}

TEST(HostEventBus, FailingListenerDoesNotStopOthersAndCloseEndsDelivery)
{
    int reported = 0;
    setErrorReporter([&](std::exception_ptr) { ++reported; });
    HostEventBus bus;
    auto bad = bus.stream().listen([](const HostEvent&) { throw std::runtime_error("listener"); });
    std::vector<std::int64_t> seen;
    bool done = false;
    auto good = bus.stream().listen([&](const HostEvent& e) { seen.push_back(changedTable(e)); }, {},
                                    [&] { done = true; });
    // Event 7 is queued before the close and still arrives; 8 comes after it and is dropped.
    bus.emit(TableChanged{7});
    bus.close();
    bus.emit(TableChanged{8});
    EXPECT_TRUE(test::runUntil([&] { return done; }));
    // The reporter holds a reference to the local counter, so it must go before the test returns.
    setErrorReporter({});
    EXPECT_EQ(seen, std::vector<std::int64_t>{7});
    EXPECT_EQ(reported, 1);
}

} // namespace
} // namespace ostrel
