// Rendering one QML screen or control off screen to a picture.
#include "screenshot.h"

#include "host/ui/kit/kit_setup.h"
#include "host/ui/kit/ostrel_logo.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/kit/texts_object.h"
#include "host/ui/kit/theme_object.h"
#include "sample_shell.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <memory>

namespace ostrel {

namespace {

constexpr int kSettleMs = 350;
// How long a sample that reads its data first may take to say it is ready.
constexpr int kReadyMs = 20'000;
// How long a pointer at rest waits for a tooltip: well past any tooltip's delay.
constexpr int kTooltipMs = 3'000;

QStringList* g_warnings = nullptr;
QtMessageHandler g_previousHandler = nullptr;

// The audio back end speaks of the machine (no sound server, say), not of the screen drawn.
bool fromAudioBackEnd(const QMessageLogContext& context, const QString& message)
{
    return QByteArrayView(context.category ? context.category : "").startsWith("qt.multimedia")
           || message.startsWith(QLatin1String("PulseAudioService:")) || message == QLatin1String("No audio device detected");
}

void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_warnings && type != QtDebugMsg && type != QtInfoMsg && !fromAudioBackEnd(context, message))
        g_warnings->append(message);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Lets the loop run (timers, animations, deliveries) for a while, asleep between events: a loop of
// processEvents would spin a core for every shot.
void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool declaresReady(const QQuickItem* item)
{
    if (item->property("shotReady").isValid())
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(), [](const QQuickItem* child) { return declaresReady(child); });
}

// A sample that loads first declares `shotReady`; the picture waits until it holds.
bool waitingSample(const QQuickItem* item)
{
    const QVariant ready = item->property("shotReady");
    if (ready.isValid() && !ready.toBool())
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(), [](const QQuickItem* child) { return waitingSample(child); });
}

bool busyShown(const QQuickItem* item)
{
    if (!item->isVisible())
        return false;
    if (item->inherits("QQuickBusyIndicator") && item->property("running").toBool())
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(), [](const QQuickItem* child) { return busyShown(child); });
}

// A screen still loading its data shows a running busy indicator; a sample that means to show one
// declares `shotReady` itself.
bool stillLoading(const QQuickItem* content)
{
    return !declaresReady(content) && busyShown(content);
}

// A dialog still fading in, or a tab bar's underline still sliding to the chosen tab, would be
// caught half drawn (or blank) on a busy machine.
bool stillMoving(const QObject& window)
{
    const auto objects = window.findChildren<QObject*>();
    return std::any_of(objects.begin(), objects.end(), [](const QObject* object) {
        if (object->inherits("QQuickPopup"))
            return object->property("visible").toBool() && !object->property("opened").toBool();
        if (!object->inherits("QQuickListView"))
            return false;
        const auto* highlight = object->property("highlightItem").value<QQuickItem*>();
        const auto* current = object->property("currentItem").value<QQuickItem*>();
        if (!highlight || !current)
            return false;
        // A list moves its highlight along its own direction only; across it, a delegate may sit
        // anywhere (a margin, an x of its own).
        return object->property("orientation").toInt() == Qt::Horizontal ? highlight->x() != current->x()
                                                                          : highlight->y() != current->y();
    });
}

bool openToolTip(const QObject* object)
{
    return object->inherits("QQuickToolTip") && object->property("opened").toBool();
}

bool anyItem(const QQuickItem* item, const std::function<bool(const QQuickItem*)>& wanted)
{
    if (wanted(item))
        return true;
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(), [&wanted](const QQuickItem* child) { return anyItem(child, wanted); });
}

// A tooltip is a child of the control it explains, or of its loader; a repeater's delegates are
// reached only through the item tree.
bool tooltipOpen(const QQuickWindow& window)
{
    const auto objects = window.findChildren<QObject*>();
    return std::any_of(objects.begin(), objects.end(), openToolTip) || anyItem(window.contentItem(), [](const QQuickItem* item) {
               const QObjectList owned = item->children();
               return std::any_of(owned.begin(), owned.end(), openToolTip);
           });
}

bool scrolling(const QQuickWindow& window)
{
    return anyItem(window.contentItem(), [](const QQuickItem* item) {
        return item->inherits("QQuickFlickable") && item->property("moving").toBool();
    });
}

// Each notch's flick runs out before the next, so that the same shot scrolls alike every time: a
// notch given while a flick still runs adds to it by how fast it still goes.
void turnWheel(QQuickWindow& window, int notches, QPointF at)
{
    static ulong stamp = 0;
    for (int i = 0; i < notches; ++i) {
        QWheelEvent notch(at, window.mapToGlobal(at), {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        // Each notch later than the last, as a real wheel's: a view ignores a repeated stamp.
        notch.setTimestamp(stamp += 500);
        QCoreApplication::sendEvent(&window, &notch);
        QElapsedTimer waited;
        waited.start();
        do
            settle(20);
        while (scrolling(window) && waited.elapsed() < kReadyMs);
    }
}

// The pointer comes in from the left through the window system's own path, as a hand's would, and
// rests until a tooltip shows.
void restPointer(QQuickWindow& window, QPoint at, QStringList& warnings)
{
    QTest::mouseMove(&window, at - QPoint(24, 0));
    QTest::mouseMove(&window, at);
    QElapsedTimer waited;
    waited.start();
    while (!tooltipOpen(window) && waited.elapsed() < kTooltipMs)
        settle(20);
    if (!tooltipOpen(window))
        warnings << QStringLiteral("no tooltip showed with the pointer at %1,%2").arg(at.x()).arg(at.y());
}

} // namespace

QStringList sampledItems()
{
    QStringList names;
    for (const QString& file : QDir(QStringLiteral(":/qt/qml/Ostrel/Samples")).entryList({QStringLiteral("*Sample.qml")}))
        names << file.chopped(int(qstrlen("Sample.qml")));
    return names;
}

QString qualifiedItem(const QString& item)
{
    if (item.contains(QLatin1Char('.')) || !sampledItems().contains(item))
        return item;
    QFile sample(QStringLiteral(":/qt/qml/Ostrel/Samples/%1Sample.qml").arg(item));
    if (!sample.open(QIODevice::ReadOnly))
        return item;
    static const QRegularExpression screenImport(QStringLiteral(R"(^import (Ostrel\.(?!Kit$|Samples$)\w+)$)"),
                                                 QRegularExpression::MultilineOption);
    const auto match = screenImport.match(QString::fromUtf8(sample.readAll()));
    return match.hasMatch() ? match.captured(1) + u'.' + item : item;
}

Screenshot renderScreenshot(const ScreenshotRequest& request)
{
    Screenshot shot;
    g_warnings = &shot.warnings;
    g_previousHandler = qInstallMessageHandler(collectWarnings);

    OstrelLogo::setAnimationsOn(false);
    Texts::instance().setLanguage(request.language);
    Theme::instance().setDark(request.dark);
    while (SnackBars::instance().shown())
        SnackBars::instance().dismiss();

    QString module = QStringLiteral("Ostrel.Kit");
    QString type = request.item;
    if (const auto dot = type.lastIndexOf(QLatin1Char('.')); dot > 0) {
        module = type.left(dot);
        type = type.mid(dot + 1);
    }
    if (sampledItems().contains(type))
        type += QStringLiteral("Sample");

    // The off-screen platform says it has no hover; controls take it as on a desktop.
    const bool hoverWas = QGuiApplication::styleHints()->useHoverEffects();
    if (request.hover)
        QGuiApplication::styleHints()->setUseHoverEffects(true);
    {
        QQmlEngine engine;
        setUpKit(engine);
        Theme::instance().setDark(request.dark);
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport Ostrel.Kit\nimport Ostrel.Samples\nimport %1\n"
                                         "Window {\n width: %2; height: %3; visible: true\n"
                                         " LanguageRoot { anchors.fill: parent; content: Component { %4 {} } }\n}\n")
                              .arg(module)
                              .arg(request.size.width())
                              .arg(request.size.height())
                              .arg(type)
                              .toUtf8(),
                          QUrl(QStringLiteral("screenshot.qml")));
        std::unique_ptr<QObject> root(component.create());
        if (!root) {
            shot.warnings << component.errorString();
        } else if (auto* window = qobject_cast<QQuickWindow*>(root.get())) {
            const auto waiting = [window, &request] {
                return waitingSample(window->contentItem()) || (request.waitForData && stillLoading(window->contentItem()))
                       || stillMoving(*window);
            };
            const auto settleUntilStill = [&waiting] {
                settle(kSettleMs);
                if (!waiting())
                    return;
                QElapsedTimer waited;
                waited.start();
                while (waiting() && waited.elapsed() < kReadyMs)
                    settle(20);
                settle(kSettleMs);
            };
            settleUntilStill();
            if (request.alert || request.wheelNotches > 0 || request.hover) {
                if (request.alert)
                    SampleShell::orderAlertWithToast();
                // Where the pointer is to rest: a wheel turns under the pointer.
                turnWheel(*window, request.wheelNotches,
                          request.hover.value_or(QPoint(window->width() / 2, window->height() / 2)));
                if (request.hover)
                    restPointer(*window, *request.hover, shot.warnings);
                settleUntilStill();
            }
            shot.image = window->grabWindow();
        }
    }
    QGuiApplication::styleHints()->setUseHoverEffects(hoverWas);
    while (SnackBars::instance().shown())
        SnackBars::instance().dismiss();
    qInstallMessageHandler(g_previousHandler);
    g_warnings = nullptr;
    return shot;
}

} // namespace ostrel
