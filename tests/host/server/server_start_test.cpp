/*
 * Checks which ports the host ends up on when some are already taken. Each test builds a second
 * HostServer over the fixture's services, beside the fixture's own running server, and occupies
 * ports with plain TCP listeners to force the fallback or a failure.
 */
#include <QTcpServer>

#include "server_fixture.h"

namespace ostrel {
namespace {

using test::runTask;

class ServerStartTest : public test::ServerFixture {
protected:
    // A port held by someone else for the test's length.
    quint16 taken()
    {
        holders.push_back(std::make_unique<QTcpServer>());
        holders.back()->listen(QHostAddress::AnyIPv4, 0);
        return holders.back()->serverPort();
    }
    // The probe is destroyed on return, which closes its listener and leaves the port for the host
    // to bind.
    quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::AnyIPv4, 0);
        return probe.serverPort();
    }
    // Keeps the listeners alive; destroying one would release its port and the host could then
    // bind it.
    std::vector<std::unique_ptr<QTcpServer>> holders;
};

TEST_F(ServerStartTest, ATakenPortFallsBackAndTheOldCardsPortServesTheSamePages)
{
    HostServer::Options options = freePorts();
    options.port = taken();
    options.fallbackPort = freePort();
    options.oldCardsPort = freePort();
    HostServer host(services, options);
    runTask(host.start());
    EXPECT_EQ(host.boundPort(), options.fallbackPort);
    EXPECT_EQ(host.oldCardsPort(), options.oldCardsPort);
    EXPECT_EQ(test::fetch(*host.oldCardsPort(), "/g/app.css")->status, 200);
    EXPECT_EQ(test::fetch(*host.boundPort(), "/g/app.css")->status, 200);

    // A second start on a running host has to leave it on the port it already has.
    runTask(host.start());
    EXPECT_EQ(host.boundPort(), options.fallbackPort);
    runTask(host.stop());
    EXPECT_EQ(host.boundPort(), std::nullopt);
}

TEST_F(ServerStartTest, ATakenOldCardsPortLeavesTheMainListenerAlone)
{
    HostServer::Options options = freePorts();
    options.oldCardsPort = taken();
    HostServer host(services, options);
    runTask(host.start());
    EXPECT_TRUE(host.boundPort());
    EXPECT_EQ(host.oldCardsPort(), std::nullopt);
    runTask(host.stop());
}

TEST_F(ServerStartTest, NoPortToBeHadFailsTheStartAndStopStillCompletes)
{
    HostServer::Options options = freePorts();
    // With both the port and its fallback held, start() has nothing left to bind and throws;
    // stop() must still cope with a host that never listened.
    options.port = taken();
    options.fallbackPort = taken();
    HostServer host(services, options);
    EXPECT_THROW(runTask(host.start()), std::runtime_error);
    EXPECT_EQ(host.boundPort(), std::nullopt);
    EXPECT_NO_THROW(runTask(host.stop()));
}

} // namespace
} // namespace ostrel
