#pragma once

#include "audio_channel.h"
#include "window_channel.h"

#include "core/async/stream.h"
#include "platform/shell/shell_host.h"

#include <QObject>
#include <QQuickView>
#include <QRect>
#include <QSize>

#include <memory>

namespace ostrel {

// The program's one top-level window: the engine's view with the application inside, the window
// and audio channels it serves, a minimum size, and the window's close offered to the
// application first.
class MainWindow : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Ostrel";
    // In logical pixels; a smaller screen's available area is the minimum instead.
    static constexpr QSize kMinimumSize{1024, 700};
    // Where the window stands when it is not maximised, in logical pixels.
    static constexpr QRect kRestoredGeometry{10, 10, 1440, 900};

    MainWindow(QStringList arguments, std::unique_ptr<AudioOutput> speakers);
    // The track closes first, then the channels go, then the view with its engine.
    ~MainWindow() override;

    // Starts the application in the view and shows the window maximised with its first screen;
    // false when the application could not start.
    [[nodiscard]] bool open(ApplicationEntry entry);
    // A later start asked for the window: restored when minimised, raised and focused.
    void bringToFront();
    // As the title bar's close: the application's exit handling runs before the window goes.
    void requestClose();

    [[nodiscard]] QQuickView& view() { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> closeAfterExitRequest();
    void keepMinimumSize();

    QQuickView m_view;
    std::unique_ptr<FullScreenWindow> m_fullScreenWindow;
    WindowChannelHandler m_windowHandler;
    std::unique_ptr<AudioOutput> m_speakers;
    AudioChannelHandler m_audioHandler;
    ShellHost m_host;
    // Declared after what their handlers call, so they go first.
    std::shared_ptr<MethodChannel> m_windowChannel;
    std::shared_ptr<MethodChannel> m_audioChannel;
    Subscription m_ended;
    bool m_exiting = false;
    bool m_mayClose = false;
};

} // namespace ostrel
