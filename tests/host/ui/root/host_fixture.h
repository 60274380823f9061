#pragma once

#include "host/services/staff/error_log.h"
#include "host/texts/host_texts.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/root/setup_rules.h"
#include "screen_host.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace ostrel::test {

inline constexpr char kOwnerPin[] = "4821";

// The set-up screen's save: a restaurant with its tables and an owner who signs in with kOwnerPin.
inline void setUpRestaurant(HostCore& core, int tables)
{
    SetupInput input;
    input.restaurantName = "Steppe Grill";
    input.tables = tables;
    input.currency = *currencyByCode("MNT");
    input.languages = {"mn", "en"};
    input.ownerName = "Saraa";
    input.pin = kOwnerPin;
    runTask(saveSetup(core, input));
}

// The owner setUpRestaurant adds: the actor of the set-up steps only a manager may take.
inline std::int64_t ownerId(HostCore& core)
{
    return runTask(core.staff.verifyPin(QString::fromLatin1(kOwnerPin)))->id;
}

// The WebSocket path a phone at this table opens.
inline QByteArray phoneTarget(HostCore& core, std::int64_t table)
{
    for (const TableCode& code : runTask(core.guests.codes()))
        if (code.tableId == table)
            return "/ws?table=" + code.code.toUtf8();
    return {};
}

// A host opened as the screens open it, on a data folder of its own.
class HostFixture : public ::testing::Test {
protected:
    QTemporaryDir home;
    HostProviders host{nullptr};

    HostFixture()
    {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("share").toUtf8());
        ErrorLog::open(dataDirectory());
        setCurrentStaffLanguage(QStringLiteral("en"));
        host.configure(screenHostOptions(dataDirectory()));
    }
    ~HostFixture() override { close(); }

    // Until the server runs and the set-up flag is read, or the start failed.
    void open()
    {
        host.start();
        waitForStart();
    }
    void waitForStart()
    {
        using Setup = HostProviders::SetupPhase;
        ASSERT_TRUE(runUntil(
            [this] {
                return host.phase() == HostProviders::StartPhase::failed
                       || (host.phase() == HostProviders::StartPhase::running && host.setup() != Setup::unknown
                           && host.setup() != Setup::loading);
            }));
    }
    void close()
    {
        runTask(host.shutDown());
        processEvents();
    }

    HostCore& core() { return host.core(); }

    // Today's entries as "action staffId", newest first.
    QStringList entries()
    {
        QStringList out;
        for (const ActivityEntry& e : runTask(core().activity.day(QDateTime::currentDateTime())))
            out << e.action + u' ' + (e.staffId ? QString::number(*e.staffId) : QStringLiteral("-"));
        return out;
    }
};

// The process's one host, which the screens bind to, on a data folder of its own.
class ScreenHostFixture : public ::testing::Test {
protected:
    QTemporaryDir home;
    HostProviders& host = HostProviders::instance();

    ScreenHostFixture()
    {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("share").toUtf8());
        ErrorLog::open(dataDirectory());
        QDir().mkpath(QString::fromUtf8(SCREENSHOT_DIR));
    }
    ~ScreenHostFixture() override
    {
        runTask(host.shutDown());
        processEvents();
    }

    // Until the server runs and the set-up flag is read, or the start failed.
    void start(HostProviders::Options options)
    {
        host.configure(std::move(options));
        host.start();
        ASSERT_TRUE(runUntil(
            [this] {
                return host.phase() == HostProviders::StartPhase::failed
                       || (host.phase() == HostProviders::StartPhase::running
                           && host.setup() != HostProviders::SetupPhase::unknown
                           && host.setup() != HostProviders::SetupPhase::loading);
            }));
    }
    // Started on a restaurant with that many tables, its owner signed in.
    void startAsOwner(int tables)
    {
        start(screenHostOptions(dataDirectory()));
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        setUpRestaurant(host.core(), tables);
        ASSERT_TRUE(runTask(host.session()->login(QString::fromLatin1(kOwnerPin))));
    }
};

} // namespace ostrel::test
