// Full screen on and off through the window channel.
#include "host/ui/kit/full_screen.h"

#include "core/async/task.h"

#include "host/ui/kit/qml_singleton.h"

#include <QQmlEngine>

namespace ostrel {

// Switches the window and records the state it reports back. FullScreen asks its channel, waits
// for the answer and only then changes its own state, so QML bound to it follows the window and
// not the request. A window that is gone throws, which FullScreen::set takes as no change.
QCoro::Task<std::optional<bool>> QtWindowChannel::setFullScreen(bool on)
{
    if (!m_window)
        throw WindowChannelError("The window is gone");
    if (on)
        m_window->showFullScreen();
    else
        m_window->showMaximized();
    co_return m_window->visibility() == QWindow::FullScreen;
}

FullScreen* FullScreen::create(QQmlEngine*, QJSEngine*)
{
    return cppOwnedSingleton<FullScreen>();
}

FullScreen& FullScreen::instance()
{
    return *cppOwnedSingleton<FullScreen>();
}

void FullScreen::setChannel(std::unique_ptr<WindowChannel> channel)
{
    m_channel = std::move(channel);
}

QCoro::Task<> FullScreen::set(bool on)
{
    if (!m_channel)
        co_return;
    std::optional<bool> answer;
    try {
        auto asking = m_channel->setFullScreen(on);
        answer = co_await asking;
    } catch (const WindowChannelError&) {
        co_return;
    }
    // onChanged goes out only for a real change; no answer leaves the last known state.
    if (!answer || *answer == m_on)
        co_return;
    m_on = *answer;
    Q_EMIT onChanged();
}

void FullScreen::toggle()
{
    spawn(set(!m_on));
}

} // namespace ostrel
