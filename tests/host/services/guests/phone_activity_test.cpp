/*
 * Checks the count of phones that have dishes in their cart at a set of tables. A phone is known
 * by its id, and its table and cart follow it until it disconnects.
 */
#include "host/services/guests/phone_activity.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

const QString kPhoneA = QStringLiteral("phone-a");
const QString kPhoneB = QStringLiteral("phone-b");

TEST(PhoneActivityTest, CountsPhonesWithDishesAtTheGivenTables)
{
    PhoneActivity phones;
    phones.cart(kPhoneA, 2, 3);
    phones.cart(kPhoneB, 2, 3);
    phones.connected(QStringLiteral("phone-c"), 2);
    phones.cart(QStringLiteral("phone-d"), 5, 1);

    // Phones are counted, not dishes: two carts of three give 2. The third phone at this table is
    // connected but has no cart.
    EXPECT_EQ(phones.choosingAt({2}), 2);
    EXPECT_EQ(phones.choosingAt({2, 5, 9}), 3);
    EXPECT_EQ(phones.choosingAt({9}), 0);
    EXPECT_EQ(phones.choosingAt({}), 0);
}

TEST(PhoneActivityTest, CartCountIsHeldToItsRange)
{
    PhoneActivity phones;
    // A negative count acts as an empty cart, and 1500 still counts as one phone.
    phones.cart(kPhoneA, 1, -5);
    phones.cart(kPhoneB, 1, 1500);
    EXPECT_EQ(phones.choosingAt({1}), 1);
    phones.cart(kPhoneB, 1, 0);
    EXPECT_EQ(phones.choosingAt({1}), 0);
}

TEST(PhoneActivityTest, ReconnectKeepsTheCartUntilThePhoneLeaves)
{
    PhoneActivity phones;
    phones.cart(kPhoneA, 2, 2);
    phones.connected(kPhoneA, 2);
    EXPECT_EQ(phones.choosingAt({2}), 1);

    // Connecting at another table takes the cart along.
    phones.connected(kPhoneA, 4);
    EXPECT_EQ(phones.choosingAt({2}), 0);
    EXPECT_EQ(phones.choosingAt({4}), 1);

    phones.disconnected(kPhoneA);
    EXPECT_EQ(phones.choosingAt({4}), 0);
    phones.connected(kPhoneA, 4);
    EXPECT_EQ(phones.choosingAt({4}), 0);
    // An unknown phone may disconnect without any effect.
    phones.disconnected(QStringLiteral("never-seen"));
}

} // namespace
} // namespace ostrel
