// The main window: the engine's view, its channels, its minimum size and its close.
#include "main_window.h"

#include "core/async/task.h"

#include <QCloseEvent>
#include <QMetaObject>
#include <QScreen>

namespace ostrel {
namespace {

// Full screen on the view's own window; the window manager covers the screen that holds it.
class ViewFullScreen final : public FullScreenWindow {
public:
    explicit ViewFullScreen(QQuickView& view) : m_view(view) {}

    // The platform handle is null until the native window is created, and until then
    // WindowChannelHandler ignores requests for full screen.
    bool exists() const override { return m_view.handle() != nullptr; }
    WindowPlacement placement() const override { return {m_view.geometry(), m_view.windowStates()}; }
    void enterFullScreen() override { m_view.showFullScreen(); }
    void restore(const WindowPlacement& placement) override
    {
        // The geometry saved from a maximised window is the maximised one, so applying it here
        // would make that the normal size.
        if (placement.states & Qt::WindowMaximized) {
            m_view.showMaximized();
            return;
        }
        m_view.showNormal();
        m_view.setGeometry(placement.geometry);
    }

private:
    QQuickView& m_view;
};

QCoro::Task<> announceEnded(std::weak_ptr<MethodChannel> channel)
{
    // The weak pointer lets the announcement lapse if the channel has gone. Once locked, it keeps
    // the channel alive until the call is answered.
    const auto audio = channel.lock();
    if (!audio)
        co_return;
    auto calling = audio->callApplication(QStringLiteral("ended"));
    co_await calling;
}

} // namespace

// Members are built in the order the header declares them, and the handlers depend on it: each
// holds a reference to an object built before it. The speakers must not be null, since they are
// dereferenced here.
MainWindow::MainWindow(QStringList arguments, std::unique_ptr<AudioOutput> speakers)
    : m_fullScreenWindow(std::make_unique<ViewFullScreen>(m_view)),
      m_windowHandler(*m_fullScreenWindow),
      m_speakers(std::move(speakers)),
      m_audioHandler(*m_speakers),
      m_windowChannel(std::make_shared<MethodChannel>(QString::fromLatin1(kWindowChannelName))),
      m_audioChannel(std::make_shared<MethodChannel>(QString::fromLatin1(kAudioChannelName)))
{
    m_view.setTitle(QString::fromLatin1(kTitle));
    m_view.setResizeMode(QQuickView::SizeRootObjectToView);
    m_view.setGeometry(kRestoredGeometry);
    m_view.installEventFilter(this);
    keepMinimumSize();
    connect(&m_view, &QWindow::screenChanged, this, &MainWindow::keepMinimumSize);

    m_windowChannel->serveShell([this](QString method, QVariant argument) {
        return answered(m_windowHandler.handle(method, argument));
    });
    m_audioChannel->serveShell([this](QString method, QVariant argument) {
        return m_audioHandler.handle(std::move(method), std::move(argument));
    });
    // Only a track played to its end is announced; the application's answer is not awaited.
    m_ended = m_speakers->ended().listen([this](std::monostate) {
        // An end reported after the track was closed is dropped, as close clears the flag first.
        if (m_audioHandler.trackOpen())
            spawn(announceEnded(m_audioChannel));
    });

    m_host.view = &m_view;
    m_host.arguments = std::move(arguments);
    m_host.windowChannel = m_windowChannel;
    m_host.audioChannel = m_audioChannel;
}

MainWindow::~MainWindow()
{
    // Cancelled first, so that no track end calls the listener while the window is being torn
    // down.
    m_ended.cancel();
    spawn(m_audioHandler.close());
    m_audioChannel.reset();
    m_windowChannel.reset();
    // The view is destroyed after this body, and events it sends then must not reach the filter of
    // a half-destroyed object.
    m_view.removeEventFilter(this);
}

bool MainWindow::open(ApplicationEntry entry)
{
    // A successful entry is not enough: without a root object the window would come up empty, so
    // that counts as a failed start too.
    if (!entry(&m_host) || !m_view.rootObject())
        return false;
    m_view.showMaximized();
    return true;
}

void MainWindow::bringToFront()
{
    // Only the minimised bit is cleared, so a window that was maximised before comes back
    // maximised.
    if (m_view.windowStates() & Qt::WindowMinimized)
        m_view.setWindowStates(m_view.windowStates() & ~Qt::WindowMinimized);
    m_view.show();
    m_view.raise();
    m_view.requestActivate();
}

void MainWindow::requestClose()
{
    // This sends the view a close event, which eventFilter holds back until the application has
    // answered.
    m_view.close();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_view || event->type() != QEvent::Close || m_mayClose)
        return QObject::eventFilter(watched, event);
    event->ignore();
    if (!m_exiting) {
        // Further closes during the exit request are swallowed without starting a second request.
        m_exiting = true;
        spawn(closeAfterExitRequest());
    }
    return true;
}

QCoro::Task<> MainWindow::closeAfterExitRequest()
{
    if (m_host.exitRequested) {
        try {
            auto exiting = m_host.exitRequested();
            co_await exiting;
        } catch (const std::exception& error) {
            // A failed request is only logged and the close goes on, so an error in the
            // application cannot keep the window open.
            qWarning("The exit request failed: %s", error.what());
        }
    }
    // Must be set before the queued close arrives, or eventFilter would swallow that one as well.
    m_mayClose = true;
    // A request answered at once is still inside the close it answers, where a second close
    // does nothing: the window closes from the event loop.
    QMetaObject::invokeMethod(&m_view, &QWindow::close, Qt::QueuedConnection);
}

void MainWindow::keepMinimumSize()
{
    QScreen* screen = m_view.screen();
    if (!screen)
        return;
    // Each dimension is limited separately: with 1280 x 680 available, the minimum becomes 1024 x
    // 680.
    m_view.setMinimumSize(kMinimumSize.boundedTo(screen->availableSize()));
    // The unique connection stops repeated calls from stacking up on one screen. Screens left
    // behind stay connected, which only recomputes the minimum for the current screen.
    connect(screen, &QScreen::availableGeometryChanged, this, &MainWindow::keepMinimumSize, Qt::UniqueConnection);
}

} // namespace ostrel
