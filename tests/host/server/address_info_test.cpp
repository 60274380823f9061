/*
 * Checks how network details become address records and which addresses are offered to guests.
 * Fixed JSON texts go through the parser, directly or after the Linux query's two answers are
 * merged into the same shape, and the records are compared field by field. One test reads the real
 * machine, so it can ask for little.
 */
#include "core/json.h"
#include "host/server/address_info.h"
#include "platform/address_query.h"

#include "support/run_task.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(AddressInfoParse, ListsOrOneObjectAndSkipsWhatIsNoAddress)
{
    // A lone object gives a list of one. Its address is trimmed, and "Disabled" turns the last
    // field true.
    const auto one = AddressInfo::parse(QStringLiteral(R"( {"address":" 192.168.1.5 ","gateway":"192.168.1.1","mac":"AA-BB","dhcp":"Disabled"} )"));
    EXPECT_EQ(one, (std::vector<AddressInfo>{{"192.168.1.5", QStringLiteral("192.168.1.1"), QStringLiteral("AA-BB"), true}}));

    // Entries whose address is blank, a number or missing are skipped, as is the bare 7. A blank
    // gateway or a numeric mac only empties that field, and the entry stays.
    const auto many = AddressInfo::parse(QStringLiteral(
        R"([{"address":"10.0.0.2","dhcp":"Enabled","gateway":"  "},{"address":"  "},{"address":5},{"gateway":"x"},7,)"
        R"({"address":"10.0.0.3","mac":3}])"));
    EXPECT_EQ(many, (std::vector<AddressInfo>{{"10.0.0.2", std::nullopt, std::nullopt, false},
                                              {"10.0.0.3", std::nullopt, std::nullopt, false}}));
    // Blank text means no addresses, while text that is not JSON throws.
    EXPECT_TRUE(AddressInfo::parse(QStringLiteral("  ")).empty());
    EXPECT_THROW((void)AddressInfo::parse(QStringLiteral("not json")), JsonFormatError);
}

TEST(AddressInfoParse, TheLinuxQueryGivesTheSameShape)
{
    const QByteArray addr = R"([
      {"ifname":"lo","link_type":"loopback","address":"00:00:00:00:00:00","addr_info":[{"family":"inet","local":"127.0.0.1"}]},
      {"ifname":"wlan0","link_type":"ether","address":"aa:bb:cc:dd:ee:ff","addr_info":[
        {"family":"inet","local":"192.168.1.20","dynamic":true},{"family":"inet6","local":"fe80::1"}]},
      {"ifname":"eth0","link_type":"ether","address":"11:22:33:44:55:66","addr_info":[{"family":"inet","local":"10.0.0.9"}]}])";
    // The gateway is matched by device and taken from the default route, so eth0, with just a
    // subnet route, has none. "dynamic" makes wlan0's last field false; eth0 lacks it and gets
    // true. The loopback and inet6 entries drop out.
    const QByteArray route = R"([{"dst":"default","gateway":"192.168.1.1","dev":"wlan0"},{"dst":"10.0.0.0/24","dev":"eth0"}])";
    EXPECT_EQ(AddressInfo::parse(addressDetailsFrom(addr, route)),
              (std::vector<AddressInfo>{{"192.168.1.20", QStringLiteral("192.168.1.1"), QStringLiteral("aa:bb:cc:dd:ee:ff"), false},
                                        {"10.0.0.9", std::nullopt, QStringLiteral("11:22:33:44:55:66"), true}}));
}

TEST(AddressInfoRead, NeverFails)
{
    // The result depends on the machine, and an empty list passes too.
    const auto infos = test::runTask(AddressInfo::read());
    for (const AddressInfo& info : infos)
        EXPECT_FALSE(info.address.isEmpty());
}

TEST(GuestLinkAddresses, VirtualAdaptersComeLastAndLinkLocalNeverComes)
{
    const auto ip = [](const char* text) { return QHostAddress(QString::fromLatin1(text)); };
    const std::vector<NamedInterface> interfaces{
        {QStringLiteral("vEthernet (WSL)"), {ip("172.20.0.1")}},
        {QStringLiteral("tailscale0"), {ip("100.64.0.7")}},
        {QStringLiteral("Wi-Fi"), {ip("169.254.3.4"), ip("192.168.1.20"), ip("fe80::1")}},
        {QStringLiteral("Ethernet"), {ip("10.0.0.9"), ip("127.0.0.1"), ip("10.0.0.9")}},
    };
    EXPECT_EQ(guestLinkAddresses(interfaces),
              (QStringList{"192.168.1.20", "10.0.0.9", "10.0.0.9", "172.20.0.1", "100.64.0.7"}));
}

} // namespace
} // namespace ostrel
