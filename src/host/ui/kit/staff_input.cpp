// Staff input seen on its way to the windows.
#include "host/ui/kit/staff_input.h"

#include <QCoreApplication>
#include <QEvent>

namespace ostrel {

StaffInput::StaffInput(QObject* parent) : QObject(parent)
{
    m_quiet.setSingleShot(true);
    connect(&m_quiet, &QTimer::timeout, this, &StaffInput::checkQuiet);
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    m_sinceInput.start();
    m_quiet.start(m_quietTime);
}

StaffInput& StaffInput::instance()
{
    static StaffInput* watcher = [] {
        auto* made = new StaffInput(QCoreApplication::instance());
        bool given = false;
        const int seconds = qEnvironmentVariableIntValue("OSTREL_QUIET_SECONDS", &given);
        if (given && seconds > 0)
            made->setQuietTime(std::chrono::seconds(seconds));
        return made;
    }();
    return *watcher;
}

void StaffInput::setQuietTime(std::chrono::milliseconds quiet)
{
    m_quietTime = quiet;
    checkQuiet();
}

void StaffInput::noteInput()
{
    m_sinceInput.restart();
    if (m_recent)
        return;
    m_recent = true;
    m_quiet.start(m_quietTime);
    Q_EMIT recentChanged();
}

void StaffInput::checkQuiet()
{
    const auto left = m_quietTime - std::chrono::milliseconds(m_sinceInput.elapsed());
    if (left.count() > 0) {
        m_quiet.start(left);
        return;
    }
    if (!m_recent)
        return;
    m_recent = false;
    Q_EMIT recentChanged();
}

bool StaffInput::eventFilter(QObject* watched, QEvent* event)
{
    // The window system hands input to a window first; what the window passes on to its items,
    // and the hover it makes up when things move under a resting pointer, are not spontaneous.
    if (!event->spontaneous() || !watched->isWindowType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
        noteInput();
        break;
    default:
        break;
    }
    return false;
}

} // namespace ostrel
