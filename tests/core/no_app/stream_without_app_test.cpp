#include "core/async/stream.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <stdexcept>
#include <vector>

namespace ostrel {
namespace {

// This program has no application object, so there is no event loop to deliver later on.
TEST(StreamWithoutApplication, LaterDeliveryFailsInsteadOfDeliveringAtOnce)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    StreamController<int> controller(Delivery::Later);
    std::vector<int> received;
    auto listening = controller.stream().listen([&](const int& v) { received.push_back(v); });
    EXPECT_THROW(controller.add(1), std::logic_error);
    EXPECT_TRUE(received.empty());
}

TEST(StreamWithoutApplication, ImmediateDeliveryNeedsNoLoop)
{
    StreamController<int> controller;
    std::vector<int> received;
    auto listening = controller.stream().listen([&](const int& v) { received.push_back(v); });
    controller.add(1);
    EXPECT_EQ(received, std::vector<int>{1});
}

} // namespace
} // namespace ostrel
