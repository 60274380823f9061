// The window channel's full-screen state over a window that records what it was asked.
#include "window_channel.h"

#include <gtest/gtest.h>

#include <vector>

namespace ostrel {
namespace {

class RecordingWindow final : public FullScreenWindow {
public:
    bool created = true;
    // Maximised at first, so a test on leaving full screen checks that the window state comes back
    // as well as the rectangle.
    WindowPlacement current{QRect(0, 0, 1600, 1000), Qt::WindowMaximized};
    int entered = 0;
    std::vector<WindowPlacement> restored;

    bool exists() const override { return created; }
    WindowPlacement placement() const override { return current; }
    void enterFullScreen() override
    {
        ++entered;
        // Overwrites the placement as a real window would, so a handler that saved it after
        // entering would hand back the full-screen one.
        current = {QRect(0, 0, 1920, 1080), Qt::WindowFullScreen};
    }
    void restore(const WindowPlacement& placement) override
    {
        restored.push_back(placement);
        current = placement;
    }
};

bool flag(const MethodReply& reply)
{
    EXPECT_TRUE(reply.implemented);
    // toBool() would turn a number or a text into a bool as well, so the type is checked first.
    EXPECT_EQ(reply.value.typeId(), QMetaType::Bool);
    return reply.value.toBool();
}

TEST(WindowChannel, EnteringTwiceKeepsThePlacementFromBeforeTheFirst)
{
    RecordingWindow window;
    const WindowPlacement before = window.current;
    WindowChannelHandler channel(window);

    EXPECT_TRUE(flag(channel.handle(QStringLiteral("setFullScreen"), true)));
    // By now the placement is 1920 by 1080 and full screen. Saving it again here would lose the
    // maximised one that leaving must restore.
    EXPECT_TRUE(flag(channel.handle(QStringLiteral("setFullScreen"), true)));
    EXPECT_EQ(window.entered, 1);
    EXPECT_TRUE(flag(channel.handle(QStringLiteral("isFullScreen"), {})));

    EXPECT_FALSE(flag(channel.handle(QStringLiteral("setFullScreen"), false)));
    ASSERT_EQ(window.restored.size(), 1u);
    EXPECT_EQ(window.restored[0], before);
    EXPECT_FALSE(flag(channel.handle(QStringLiteral("isFullScreen"), {})));
}

TEST(WindowChannel, AnythingButTrueAsksToLeave)
{
    // QVariant(1) and the text "true" both convert to true, so they show that the handler wants a
    // real bool and not just a value that converts.
    for (const QVariant& argument : {QVariant(1), QVariant(QStringLiteral("true")), QVariant(), QVariant(false)}) {
        SCOPED_TRACE(argument.toString().toStdString());
        RecordingWindow window;
        WindowChannelHandler channel(window);
        ASSERT_TRUE(flag(channel.handle(QStringLiteral("setFullScreen"), true)));
        EXPECT_FALSE(flag(channel.handle(QStringLiteral("setFullScreen"), argument)));
        EXPECT_EQ(window.restored.size(), 1u);
    }
}

TEST(WindowChannel, BeforeTheWindowExistsNothingChangesAndTheReplyIsStillASuccess)
{
    RecordingWindow window;
    window.created = false;
    WindowChannelHandler channel(window);
    EXPECT_FALSE(flag(channel.handle(QStringLiteral("setFullScreen"), true)));
    EXPECT_EQ(window.entered, 0);
}

TEST(WindowChannel, OtherMethodNamesAreNotImplemented)
{
    RecordingWindow window;
    WindowChannelHandler channel(window);
    // The names differ by case, a trailing space, a missing prefix or being empty, and the
    // argument is true, so a loose match would enter full screen and be counted.
    for (const char* name : {"setfullscreen", "setFullScreen ", "fullScreen", ""})
        EXPECT_FALSE(channel.handle(QString::fromLatin1(name), true).implemented) << name;
    EXPECT_EQ(window.entered, 0);
}

} // namespace
} // namespace ostrel
