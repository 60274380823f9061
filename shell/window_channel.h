#pragma once

#include "platform/shell/method_channel.h"

#include <QRect>
#include <Qt>

namespace ostrel {

// Where a window stood before it went full screen.
struct WindowPlacement {
    QRect geometry;
    Qt::WindowStates states;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// What full screen needs of the top-level window.
class FullScreenWindow {
public:
    virtual ~FullScreenWindow() = default;
    // False before the window exists.
    [[nodiscard]] virtual bool exists() const = 0;
    [[nodiscard]] virtual WindowPlacement placement() const = 0;
    // Covers the whole screen that holds the window, panels included.
    virtual void enterFullScreen() = 0;
    virtual void restore(const WindowPlacement& placement) = 0;
};

// The "ostrel/window" channel: full screen on and off. The state lives here only; every start
// begins windowed, and the channel never answers with an error.
class WindowChannelHandler {
public:
    explicit WindowChannelHandler(FullScreenWindow& window) : m_window(window) {}

    [[nodiscard]] MethodReply handle(const QString& method, const QVariant& argument);
    [[nodiscard]] bool fullScreen() const { return m_fullScreen; }

private:
    void setFullScreen(bool on);

    FullScreenWindow& m_window;
    bool m_fullScreen = false;
    WindowPlacement m_saved;
};

} // namespace ostrel
