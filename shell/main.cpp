// ostrel: the program a restaurant runs. One copy per user session; it opens the main window and
// starts the application library from its "data" folder inside it.
#include "main_window.h"
#include "single_instance.h"

#include "platform/audio/media_audio_output.h"
#include "platform/local_zone.h"
#include "platform/renderer/quick_renderer.h"
#include "platform/stop_signals.h"

#include <QDir>
#include <QGuiApplication>
#include <QLibrary>

#include <cstdlib>

namespace {

// The application library beside the program: data/app.so.
QString applicationLibrary()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/app.so"));
}

} // namespace

int main(int argc, char* argv[])
{
    using namespace ostrel;
    readLocalZoneOnce();
    QGuiApplication app(argc, argv);
    // The per-user data folder is named after these, as the application library expects.
    QCoreApplication::setOrganizationName(QString::fromLatin1(MainWindow::kTitle));
    QCoreApplication::setApplicationName(QString::fromLatin1(MainWindow::kTitle));

    SingleInstance instance(SingleInstance::sessionFolder());
    if (!instance.claim()) {
        // Whether or not the running copy answered, this one ends quietly.
        [[maybe_unused]] const bool raised = instance.askRunningToRaise();
        return EXIT_SUCCESS;
    }

    QLibrary library(applicationLibrary());
    const auto entry = reinterpret_cast<ApplicationEntry>(library.resolve(kApplicationEntryName));
    if (!entry) {
        qCritical("The application library cannot be loaded: %s", qPrintable(library.errorString()));
        return EXIT_FAILURE;
    }

    const RendererChoice renderer = chooseQuickRenderer();
    qInfo("Drawing with %s (%s)", renderer.renderer == QuickRenderer::software ? "Qt Quick's software renderer" : "OpenGL",
          qPrintable(renderer.reason));
    auto window = std::make_unique<MainWindow>(QCoreApplication::arguments().mid(1), std::make_unique<MediaAudioOutput>());
    if (!window->open(entry))
        return EXIT_FAILURE;
    QObject::connect(&instance, &SingleInstance::raiseRequested, window.get(), &MainWindow::bringToFront);
    const StopSignals stop([&window] { window->requestClose(); });

    const int status = QGuiApplication::exec();
    // The window, its channels and the engine go while the application object still exists.
    window.reset();
    return status;
}
