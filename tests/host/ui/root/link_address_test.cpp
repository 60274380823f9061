// The address in guests' links and the warning that printed cards point elsewhere.
#include "host/ui/root/link_address.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// Checks two decisions by comparing inputs with expected results: which address and port go into
// links, and when printed cards count as pointing elsewhere. Both tests use this list as the
// computer's current addresses. Its first entry is the expected fallback, so the order matters.
const QStringList kHere{"192.168.1.20", "10.0.0.5"};

TEST(LinkAddress, PrefersTheSavedAddressWhileThisComputerHasIt)
{
    const struct {
        QString saved;
        // nullopt stands for a list that is not known and an empty list for a computer without
        // addresses; both expect localhost, even with a saved address.
        std::optional<QStringList> current;
        std::optional<int> port;
        LinkAddress link;
    } cases[] = {
        {"10.0.0.5", kHere, 8080, {"10.0.0.5", 8080}},
        {"10.0.0.9", kHere, 80, {"192.168.1.20", 80}},
        {"", kHere, 8080, {"192.168.1.20", 8080}},
        {"10.0.0.5", QStringList(), 8080, {"localhost", 8080}},
        {"10.0.0.5", std::nullopt, std::nullopt, {"localhost", 80}},
        {"", kHere, std::nullopt, {"192.168.1.20", 80}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(linkAddress(c.saved, c.current, c.port), c.link) << c.saved.toStdString();
}

TEST(LinkAddress, CardsMovedOnlyWhenTheSavedAddressIsGoneFromAKnownList)
{
    EXPECT_EQ(movedCards("10.0.0.9", kHere), (MovedCards{"10.0.0.9", "192.168.1.20"}));
    EXPECT_EQ(movedCards("10.0.0.5", kHere), std::nullopt);
    EXPECT_EQ(movedCards("", kHere), std::nullopt);
    EXPECT_EQ(movedCards("10.0.0.9", QStringList()), std::nullopt);
    EXPECT_EQ(movedCards("10.0.0.9", std::nullopt), std::nullopt);
}

} // namespace
} // namespace ostrel
