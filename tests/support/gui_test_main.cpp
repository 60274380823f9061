#include <QGuiApplication>
#include <gtest/gtest.h>

// Tests that draw with fonts need the GUI application's font database; they run offscreen.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
