// The window channel: full screen and back, keeping where the window stood.
#include "window_channel.h"

namespace ostrel {

MethodReply WindowChannelHandler::handle(const QString& method, const QVariant& argument)
{
    if (method == u"setFullScreen") {
        // Anything but a boolean asks to leave.
        setFullScreen(argument.typeId() == QMetaType::Bool && argument.toBool());
        return MethodReply::success(m_fullScreen);
    }
    if (method == u"isFullScreen")
        return MethodReply::success(m_fullScreen);
    return MethodReply::notImplemented();
}

void WindowChannelHandler::setFullScreen(bool on)
{
    if (!m_window.exists() || on == m_fullScreen)
        return;
    if (on) {
        m_saved = m_window.placement();
        m_window.enterFullScreen();
    } else {
        m_window.restore(m_saved);
    }
    m_fullScreen = on;
}

} // namespace ostrel
