#pragma once

#include "host/services/staff/error_log.h"
#include "screen_host.h"
#include "support/run_task.h"

#include <QDir>
#include <QTemporaryDir>

namespace ostrel::test {

// The process's one host, which the screens bind to, opened on a home folder of its own for
// screenshots; closed with the session locked.
class ScreensHome {
public:
    ScreensHome()
    {
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", m_home.filePath("share").toUtf8());
        ErrorLog::open(dataDirectory());
        QDir().mkpath(QString::fromUtf8(SCREENSHOT_DIR));
        openHostForScreens(dataDirectory());
    }
    ~ScreensHome()
    {
        HostProviders::instance().session()->lock();
        closeHostForScreens();
        processEvents();
    }
    ScreensHome(const ScreensHome&) = delete;
    ScreensHome& operator=(const ScreensHome&) = delete;

private:
    QTemporaryDir m_home;
};

} // namespace ostrel::test
