#pragma once

#include "host/db/database.h"
#include "host/services/host_event_bus.h"
#include "host/services/staff/activity_log.h"
#include "host/services/staff/settings_service.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace ostrel::test {

// A new database file with the event bus, activity log and settings most services stand on.
class SettingsFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    AppDatabase db{dir.filePath(QStringLiteral("menu_host.sqlite"))};
    HostEventBus bus;
    ActivityLog activity{db};
    SettingsService settings{db, bus, activity};
};

} // namespace ostrel::test
