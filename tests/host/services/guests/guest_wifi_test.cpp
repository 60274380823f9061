/*
 * Checks the two texts made from a guest Wi-Fi card: the one a QR code carries, and the JSON kept
 * in the settings. The JSON must read back to an equal card, and values of the wrong kind must be
 * refused.
 */
#include "host/services/guests/guest_wifi.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

TEST(GuestWifiTest, QrTextEscapesTheSpecialCharacters)
{
    struct Case {
        const char* name;
        const char* password;
        // std::nullopt means that the card gives no QR text.
        std::optional<QString> qr;
    };
    // Semicolons, colons, commas, quotes and backslashes get a backslash in front, so a:b becomes
    // a\:b. An empty password gives "nopass", but a single space counts as a password. Spaces
    // around a name are kept, while a name of nothing but spaces gives no text.
    const Case cases[] = {
        {"Cafe", "secret", QStringLiteral("WIFI:T:WPA;S:Cafe;P:secret;;")},
        {"Cafe;Guests", "a:b", QStringLiteral("WIFI:T:WPA;S:Cafe\\;Guests;P:a\\:b;;")},
        {"say \"hi\", ok", "back\\slash", QStringLiteral("WIFI:T:WPA;S:say \\\"hi\\\"\\, ok;P:back\\\\slash;;")},
        {" Open ", "", QStringLiteral("WIFI:T:nopass;S: Open ;;")},
        {"Open", " ", QStringLiteral("WIFI:T:WPA;S:Open;P: ;;")},
        {"Хан Кафе", "", QStringLiteral("WIFI:T:nopass;S:Хан Кафе;;")},
        {"  ", "secret", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const GuestWifi card{.name = QString::fromUtf8(c.name), .password = QString::fromUtf8(c.password)};
        EXPECT_EQ(card.qrData(), c.qr) << c.name;
    }
}

TEST(GuestWifiTest, StoredFormReadsBackAndRefusesOtherKinds)
{
    const GuestWifi card{.name = QStringLiteral("Cafe"),
                         .password = QStringLiteral("pw"),
                         .address = QStringLiteral("192.168.1.20"),
                         .reserved = true};
    // Compared as text, so the order of the fields matters too.
    EXPECT_EQ(dumpJson(card.toJson()),
              R"({"name":"Cafe","password":"pw","address":"192.168.1.20","reserved":true})");
    EXPECT_EQ(GuestWifi::parse(fromUtf8(dumpJson(card.toJson()))), card);
    // No stored text and a null field both fall back to the defaults.
    EXPECT_EQ(GuestWifi::parse(std::nullopt), GuestWifi{});
    EXPECT_EQ(GuestWifi::parse(QStringLiteral(R"({"name":null})")), GuestWifi{});

    for (const char* bad : {"not json", "[]", R"({"name":5})", R"({"reserved":"yes"})"})
        EXPECT_THROW((void)GuestWifi::parse(QString::fromUtf8(bad)), JsonFormatError) << bad;
}

} // namespace
} // namespace ostrel
