// How much of a core the staff window takes while nobody uses it. The Release program under a
// virtual X server on a new data folder, set up and signed in as the end-to-end tests do; on each
// page of the shell, the processor share over 20 s right after the click that opened it, and
// again once the quiet time has passed without input; the set-up screen's share beside them.
// The quiet time is shortened through OSTREL_QUIET_SECONDS (30 s unless given; the program's own
// is two minutes): the first stretch has to end inside it.
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/release/bench/idle_cpu build/release/shell/ostrel [QUIET_SECONDS]
#include "driver.h"
#include "finders.h"
#include "process_cpu.h"
#include "set_up_flow.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>

#include <cstdlib>

using namespace e2e;

namespace {

constexpr int kMeasureMs = 20'000;
// After a click, the page is built and its first frames drawn before the count starts.
constexpr int kSettleMs = 2'000;
constexpr int kEntry = 48;

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        out() << "usage: idle_cpu OSTREL [QUIET_SECONDS]" << Qt::endl;
        return 2;
    }
    const int quietSeconds = argc == 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 30;
    if (quietSeconds * 1000 < kSettleMs + kMeasureMs + 1'000) {
        out() << "the quiet time must outlast the first stretch: at least 23 s" << Qt::endl;
        return 2;
    }
    // The driver hands its own environment to the program.
    qputenv("OSTREL_QUIET_SECONDS", QByteArray::number(quietSeconds));
    QTemporaryDir shots;
    Driver driver(QString::fromLocal8Bit(argv[1]), shots.path());
    QProcess program;
    try {
        driver.start(program);
        driver.findWindow();
        driver.until(showsHeaderBar, QStringLiteral("the set-up screen"));
        pause(kSettleMs);
        const double setUp = cpuPercent(program.processId(), kMeasureMs);
        out() << "quiet time " << quietSeconds << " s; % of one core over " << kMeasureMs / 1000 << " s" << Qt::endl;
        out() << QStringLiteral("%1 %2").arg(QStringLiteral("set-up screen"), -16).arg(setUp, 6, 'f', 1) << Qt::endl;

        const QString pin = QStringLiteral("2468");
        const auto [colours, lock] = setUpRestaurant(driver, pin);
        driver.type(pin);
        driver.keys({QStringLiteral("Return")});
        const QImage shell = driver.until([&](const QImage& now) { return showsSidebar(now, colours); }, QStringLiteral("the staff shell"));
        const QPoint settings = lastSidebarEntry(shell, colours);
        const QPoint tables(settings.x(), 149);
        const std::vector<std::pair<QString, QPoint>> pages = {
            {QStringLiteral("Tables"), tables},
            {QStringLiteral("Orders"), tables + QPoint(0, kEntry)},
            {QStringLiteral("Social"), tables + QPoint(0, 2 * kEntry)},
            {QStringLiteral("Menu"), settings - QPoint(0, 2 * kEntry)},
            {QStringLiteral("Reports"), settings - QPoint(0, kEntry)},
            {QStringLiteral("Settings"), settings},
        };
        out() << QStringLiteral("%1 %2 %3").arg(QStringLiteral("page"), -16).arg(QStringLiteral("input"), 6).arg(QStringLiteral("rest"), 6) << Qt::endl;
        for (const auto& [name, entry] : pages) {
            driver.click(entry);
            QElapsedTimer sinceInput;
            sinceInput.start();
            pause(kSettleMs);
            const double active = cpuPercent(program.processId(), kMeasureMs);
            pause(int(std::max<qint64>(0, quietSeconds * 1000 + kSettleMs - sinceInput.elapsed())));
            const double rest = cpuPercent(program.processId(), kMeasureMs);
            out() << QStringLiteral("%1 %2 %3").arg(name, -16).arg(active, 6, 'f', 1).arg(rest, 6, 'f', 1) << Qt::endl;
        }
        driver.closeAndEndCleanly(program);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        out() << "idle_cpu failed: " << error.what() << Qt::endl;
        program.kill();
        program.waitForFinished();
        return EXIT_FAILURE;
    }
}
