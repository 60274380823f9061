/*
 * Tests the rule for PINs, the making of salts, and PinCheck, which derives a hash from PIN, salt
 * and iteration count and compares it with stored ones. The tests use counts of 1 to 3, which
 * keeps them quick.
 */
#include "host/services/staff/pin_hash.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace ostrel {
namespace {

// Fixed, so that the hashes written out below can be repeated.
const QString kSalt = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAA==");

TEST(PinHash, PinRuleIsFourToSixAsciiDigits)
{
    for (const char* pin : {"1234", "12345", "123456", "0000"})
        EXPECT_TRUE(isValidPin(QString::fromLatin1(pin))) << pin;
    // Full-width and Arabic digits count as digits in Unicode, but the rule takes ASCII ones only.
    for (const QString& pin : {QStringLiteral("123"), QStringLiteral("1234567"), QStringLiteral("12a4"),
                               QStringLiteral(" 1234"), QStringLiteral("１２３４"), QStringLiteral("١٢٣٤"), QString()})
        EXPECT_FALSE(isValidPin(pin)) << pin.toStdString();
}

TEST(PinHash, SaltIsSixteenRandomBytesInUrlSafeBase64)
{
    const QString a = newPinSalt();
    // 16 bytes are 128 bits; at 6 bits a character that takes 22 characters, and two "=" fill up
    // to 24.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{22}==$")).match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, newPinSalt());
}

TEST(PinHash, StoredFormIsPbkdf2HmacSha256NamingItsCount)
{
    // The first 32 bytes of the RFC 7914 PBKDF2-HMAC-SHA256 vector for "passwd", "salt", 1.
    EXPECT_EQ(PinCheck(QStringLiteral("passwd"), QStringLiteral("salt"), 1).hash(),
              QStringLiteral("pbkdf2-sha256$1$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"));
}

TEST(PinHash, MatchesEveryAcceptedFormOfThePinOnly)
{
    const PinCheck check(QStringLiteral("1234"), kSalt, 2);
    struct Case {
        QString stored;
        bool matches;
    };
    // The count is read from the stored text, so a hash made with 3 rounds matches a check built
    // with 2. A count of 0 or another algorithm name fails even with the right digest behind it.
    const Case cases[] = {
        {check.hash(), true},
        // SHA-256 of "salt:PIN", the older form
        {QStringLiteral("e956ad67d5622790844ee21067246de1e5701cd87aa800e270af48fc3002c276"), true},
        // another iteration count of the same PIN
        {PinCheck(QStringLiteral("1234"), kSalt, 3).hash(), true},
        {PinCheck(QStringLiteral("1235"), kSalt, 2).hash(), false},
        {PinCheck(QStringLiteral("1234"), QStringLiteral("other"), 2).hash(), false},
        {QStringLiteral("e956ad67d5622790844ee21067246de1e5701cd87aa800e270af48fc3002c277"), false},
        {QStringLiteral("pbkdf2-sha256$0$a418ca82bfe658805a61b854793ca2969090a127e63e016268fb5d9ba773d985"), false},
        {QStringLiteral("pbkdf2-sha1$2$a418ca82bfe658805a61b854793ca2969090a127e63e016268fb5d9ba773d985"), false},
        {QStringLiteral("pbkdf2-sha256$x$1"), false},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(check.matches(c.stored), c.matches) << c.stored.toStdString();
    // Takes everything after the second "$", which is the digest without name and count.
    EXPECT_EQ(check.hash().section(u'$', 2), QStringLiteral("a418ca82bfe658805a61b854793ca2969090a127e63e016268fb5d9ba773d985"));
}

TEST(PinHash, WithSaltDerivesUnderTheOtherSalt)
{
    const PinCheck check(QStringLiteral("1234"), QStringLiteral("first"), 2);
    EXPECT_EQ(check.withSalt(QStringLiteral("first")).hash(), check.hash());
    // The new check keeps the PIN and the count of 2; only the salt changes.
    EXPECT_EQ(check.withSalt(kSalt).hash(), PinCheck(QStringLiteral("1234"), kSalt, 2).hash());
}

} // namespace
} // namespace ostrel
