#pragma once

#include "host/core/host_core.h"
#include "host/music/recording_output.h"
#include "host/server/guest_protocol.h"
#include "host/services/staff/error_log.h"
#include "support/memory_phone_link.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUrlQuery>

#include <chrono>
#include <memory>

namespace ostrel::test {

// The phones' protocol over a real host core on a fresh data folder, with two tables, one dish,
// song requests on and the rate buckets' clock in the test's hand.
class ProtocolFixture : public ::testing::Test {
protected:
    QTemporaryDir home;
    std::unique_ptr<HostCore> core;
    std::chrono::system_clock::time_point now{std::chrono::seconds(1'800'000'000)};
    std::unique_ptr<GuestProtocol> protocol;
    std::int64_t table1 = 0;
    std::int64_t table2 = 0;
    std::int64_t dish = 0;

    ProtocolFixture()
    {
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", home.filePath("share").toUtf8());
        ErrorLog::open(dataDirectory());
        openHost();
        table1 = runTask(core->floor.addTable(QStringLiteral("1"), 4, false));
        table2 = runTask(core->floor.addTable(QStringLiteral("2"), 4, false));
        RestaurantSettings restaurant = runTask(core->settings.restaurant());
        restaurant.songRequestsEnabled = true;
        restaurant.tipsEnabled = true;
        runTask(core->settings.saveRestaurant(restaurant));
        const LText name({{QStringLiteral("en"), QStringLiteral("Dumplings")}});
        const std::int64_t category = runTask(core->menu.saveCategory(name));
        dish = runTask(core->menu.saveItem(MenuItem{.categoryId = category, .name = name, .price = 1000}));
        processEvents();
    }
    ~ProtocolFixture() override { closeHost(); }

    void openHost()
    {
        core = runTask(HostCore::open(dataDirectory(), [] { return std::make_unique<RecordingOutput>(); }));
        protocol = std::make_unique<GuestProtocol>(core->serverServices().protocol(), [this] { return now; });
        runTask(protocol->start());
    }
    void closeHost()
    {
        if (protocol)
            runTask(protocol->stop());
        protocol.reset();
        runTask(core->dispose());
        processEvents();
        core.reset();
        processEvents();
    }
    // The host stopped and started again on the same data folder; every phone's link is closed.
    void restartHost()
    {
        closeHost();
        openHost();
    }

    QString codeOf(std::int64_t table)
    {
        for (const TableCode& c : runTask(core->guests.codes()))
            if (c.tableId == table)
                return c.code;
        return {};
    }
    std::optional<GuestCaller> identify(const QString& query) { return runTask(protocol->identify(QUrlQuery(query))); }

    // A phone admitted at the table and through its opening frames; they are cleared.
    std::shared_ptr<MemoryPhoneLink> phoneAt(std::int64_t table, const QString& guest = QString())
    {
        QString query = QStringLiteral("table=") + codeOf(table);
        if (!guest.isEmpty())
            query += QStringLiteral("&guest=") + guest;
        auto link = std::make_shared<MemoryPhoneLink>();
        runTask(protocol->connect(*identify(query), link));
        link->clear();
        return link;
    }

    // Sends one frame and lets the host answer it; gives the reply's payload.
    Json ask(MemoryPhoneLink& phone, const QString& type, Json payload = Json::object())
    {
        const QString id = phone.send(type, std::move(payload));
        runUntil([&] { return !phone.replyTo(id).is_null(); });
        const Json reply = phone.replyTo(id);
        return reply.is_null() ? reply : reply["payload"];
    }
    Json orderOf(const char* id, std::int64_t qty = 1)
    {
        return {{"id", id}, {"lines", Json::array({{{"itemId", dish}, {"qty", qty}}})}};
    }
    // Lets the bus deliver and the protocol send what the events cause.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            processEvents();
    }
};

} // namespace ostrel::test
