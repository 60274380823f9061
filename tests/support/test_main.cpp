#include <QCoreApplication>
#include <gtest/gtest.h>

// Tests run coroutines and timers, so they need an application object for the event loop.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
