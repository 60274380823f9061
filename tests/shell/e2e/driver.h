// Driving the real program under a virtual X server: its start with a data folder of its own,
// its window, synthesized keys, clicks, wheel turns and drags, pictures of the window and its
// close as a window manager asks for it.
#pragma once

#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace e2e {

// Long enough for a sanitizer build to open the host core, check a PIN or build a screen.
inline constexpr int kScreenWait = 120'000;
// A blinking cursor or a spinner's frame: the same screen still.
inline constexpr int kStillPixels = 200;
// Well more than a cursor changes: other texts or another screen.
inline constexpr int kChangedPixels = 400;

void fail(const QString& why);
// Lets the loop run for a while, so this program's own X connection stays served.
void pause(int ms);
bool waitFor(const std::function<bool()>& done, int ms);
int differentPixels(const QImage& a, const QImage& b);
// Runs a tool to its end; its output, or a failure when it did not end with 0.
QString run(const QString& program, const QStringList& arguments);
// The output of this program: the steps and screenshots as they pass.
QTextStream& out();
// One number from the host's database.
qint64 queryNumber(const QString& file, const char* sql);
// A change written to the host's database behind the program's back, waiting while it writes.
void execute(const QString& file, const char* sql);

class Driver {
public:
    Driver(QString ostrel, QString shots) : m_ostrel(std::move(ostrel)), m_shots(std::move(shots))
    {
        QDir(m_home.path()).mkpath(QStringLiteral("run"));
        QFile::setPermissions(m_home.filePath(QStringLiteral("run")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QDir().mkpath(m_shots);
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), m_home.path());
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        m_env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.filePath(QStringLiteral("run")));
        m_env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        // The staff language follows the computer's until staff choose one.
        m_env.remove(QStringLiteral("LC_ALL"));
        m_env.remove(QStringLiteral("LC_MESSAGES"));
        m_env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
        // Qt's plugins are unloaded before the leak check, which then cannot tell whose their
        // leftovers are; leaks are the unit tests' business.
        m_env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // A zone where it is midday now: reports count days from 04:00, so a test run soon after
        // midnight would find the day it just served under yesterday's date.
        const int offset = 12 - QDateTime::currentDateTimeUtc().time().hour();
        m_env.insert(QStringLiteral("TZ"), QStringLiteral("DAY%1").arg(-offset));
    }

    QString home() const { return m_home.path(); }
    QString data() const { return m_home.filePath(QStringLiteral("data/Ostrel/Ostrel")); }
    QProcessEnvironment environment() const { return m_env; }

    void start(QProcess& program)
    {
        // Only before the first start: a later one follows a program of this test's own, which
        // may still be letting go of its ports.
        if (!std::exchange(m_started, true))
            requireFreePorts();
        program.setProcessEnvironment(m_env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(m_ostrel, {});
        if (!program.waitForStarted())
            fail(QStringLiteral("ostrel did not start"));
    }

    // Finds the window, and gives it the keyboard as a click on its title would: there is no
    // window manager to do it.
    void findWindow()
    {
        if (!waitFor([this] {
                QProcess tool;
                tool.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral("^Ostrel$")});
                tool.waitForFinished();
                m_windows = QString::fromUtf8(tool.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
                return !m_windows.isEmpty();
            }, 60'000))
            fail(QStringLiteral("the window never showed"));
        const QString window = m_windows.first().trimmed();
        QHash<QString, int> geometry;
        const QStringList lines = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& line : lines)
            geometry[line.section(u'=', 0, 0)] = line.section(u'=', 1).toInt();
        m_frame = QRect(geometry[QStringLiteral("X")], geometry[QStringLiteral("Y")], geometry[QStringLiteral("WIDTH")], geometry[QStringLiteral("HEIGHT")]);
        parkPointer();
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    }

    // The screen instead of one window: for a window not looked for by its name.
    void watchWholeScreen() { m_frame = QGuiApplication::primaryScreen()->geometry(); }

    QImage grab() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(0, m_frame.x(), m_frame.y(), m_frame.width(), m_frame.height()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The window once it has stopped changing.
    QImage settled(const QString& what)
    {
        QImage last = grab();
        int still = 0;
        if (!waitFor([&] {
                const QImage now = grab();
                still = differentPixels(now, last) <= kStillPixels ? still + 1 : 0;
                last = now;
                return still >= 3;
            }, kScreenWait))
            fail(what + QStringLiteral(" never settled"));
        return last;
    }

    // The window once it shows more than a cursor's change from `before`, and has settled.
    QImage changedFrom(const QImage& before, const QString& what)
    {
        if (!waitFor([&] { return differentPixels(grab(), before) > kChangedPixels; }, kScreenWait))
            fail(what + QStringLiteral(" never showed"));
        return settled(what);
    }

    QImage until(const std::function<bool(const QImage&)>& shows, const QString& what)
    {
        if (!waitFor([&] { return shows(grab()); }, kScreenWait))
            fail(what + QStringLiteral(" never showed"));
        return settled(what);
    }

    void shot(const QString& name)
    {
        grab().save(QDir(m_shots).filePath(name + QStringLiteral(".png")));
        out() << "screenshot " << name << Qt::endl;
    }

    void keys(const QStringList& names) { xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")} + names); }
    void type(const QString& text) { xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("80"), text}); }
    // Clicks and wheel turns, the pointer then back outside where it hovers over nothing.
    void click(QPoint inWindow)
    {
        const QPoint at = m_frame.topLeft() + inWindow;
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
        parkPointer();
    }
    void scroll(QPoint inWindow, int notches)
    {
        const QPoint at = m_frame.topLeft() + inWindow;
        xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
                 QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(notches), QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("5")});
        parkPointer();
    }

    // Presses at `from`, moves in small steps to `to` and lets go there, as a hand drags.
    void drag(QPoint from, QPoint to)
    {
        const auto moveTo = [this](QPoint inWindow) {
            const QPoint at = m_frame.topLeft() + inWindow;
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())});
        };
        moveTo(from);
        xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        constexpr int kSteps = 8;
        for (int step = 1; step <= kSteps; ++step)
            moveTo(from + (to - from) * step / kSteps);
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        parkPointer();
    }

    QSize size() const { return m_frame.size(); }

    // As the window manager's close button does: WM_DELETE_WINDOW to the window (to each window
    // of that name: the toolkit may list its own wrapper too).
    void closeWindow();
    // Closes the window and requires the program to end with 0 and an empty error log.
    void closeAndEndCleanly(QProcess& program);

private:
    // The program serves guests on port 80, or 8080 where it may not bind 80: taken by another
    // server or another run of the tests, the test would fail far from the cause.
    static void requireFreePorts();
    bool m_started = false;
    void parkPointer() { xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(m_frame.right() + 20), QString::number(m_frame.bottom() + 20)}); }
    void xdotool(const QStringList& arguments) { run(QStringLiteral("xdotool"), arguments); }

    QString m_ostrel;
    QString m_shots;
    QTemporaryDir m_home;
    QProcessEnvironment m_env;
    QStringList m_windows;
    QRect m_frame;
};

} // namespace e2e
