/*
 * Pins down how whole amounts in a currency's smallest unit become text and back, and which
 * currencies exist. Expected values sit in tables that a loop walks through, with the input
 * streamed into the failure message. Formats come mostly from the currency table, with a few built
 * by hand for decimals the table does not have. The last test covers percentages, which must round
 * and stop at the 64-bit limits.
 */
#include "core/money.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>

namespace ostrel {
namespace {

// Both lookups are dereferenced at once, while the globals are set up, so these codes must stay in
// the table.
const MoneyFormat usd = currencyByCode(QStringLiteral("USD"))->format();
const MoneyFormat mnt = currencyByCode(QStringLiteral("MNT"))->format();
const MoneyFormat dinar{QStringLiteral("BD"), 3, false}; // three decimals, letters after the number

// Gives UTF-8 text, so results compare with plain literals and failures print readably.
std::string str(const QString& text)
{
    return text.toStdString();
}

TEST(MoneyFormat, FormatsAcrossDecimalsSymbolPlacesAndSigns)
{
    const auto code = [](const char* c) { return currencyByCode(QString::fromLatin1(c))->format(); };
    // With two decimals 5 is 0.05, so zeros are padded in front. The minus comes before a leading
    // symbol, and symbols made of letters are set off by a space while signs such as $ touch the
    // digits. The smallest 64-bit amount has no positive counterpart, so simply negating it would
    // overflow.
    struct Case {
        MoneyFormat format;
        std::int64_t amount;
        const char* expected;
    } cases[] = {
        {usd, 0, "$0.00"},
        {usd, 5, "$0.05"},
        {usd, 123456789, "$1,234,567.89"},
        {usd, -5, "-$0.05"},
        {usd, -250, "-$2.50"},
        {usd, std::numeric_limits<std::int64_t>::min(), "-$92,233,720,368,547,758.08"},
        {mnt, 0, "0₮"},
        {mnt, 999, "999₮"},
        {mnt, 1000, "1,000₮"},
        {mnt, 100000, "100,000₮"},
        {mnt, 1000000, "1,000,000₮"},
        {mnt, -1500, "-1,500₮"},
        {code("EUR"), 123450, "1,234.50€"},
        {code("CHF"), 1250, "CHF 12.50"},
        {code("SEK"), 1250, "12.50 kr"},
        {code("UZS"), 1000, "1,000 so'm"},
        {code("IDR"), 15000, "Rp 15,000"},
        {code("KRW"), -1234, "-₩1,234"},
        {dinar, 5, "0.005 BD"},
        {dinar, 1234567, "1,234.567 BD"},
        {MoneyFormat{QString(), 2, true}, -123456, "-1,234.56"},
        {MoneyFormat{QString(), 0, false}, 1234, "1,234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(c.format(c.amount)), c.expected) << str(c.format.symbol) << " " << c.amount;

    // The free function takes the parts of a format directly; false puts the symbol after the
    // digits.
    EXPECT_EQ(str(formatMoney(123450, QStringLiteral("₮"), 0, false)), "123,450₮");
}

TEST(MoneyFormat, PlainAndNumber)
{
    // The plain form keeps the minus but has no grouping, while number drops the sign: -150 gives
    // -1.50 and 1.50.
    struct Case {
        MoneyFormat format;
        std::int64_t amount;
        const char* plain;
        const char* grouped;
    } cases[] = {
        {usd, -150, "-1.50", "1.50"},
        {usd, 123450, "1234.50", "1,234.50"},
        {usd, 0, "0.00", "0.00"},
        {mnt, 100000, "100000", "100,000"},
        {mnt, 5000, "5000", "5,000"},
        {dinar, 1234567, "1234.567", "1,234.567"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str(c.format.plain(c.amount)), c.plain) << c.amount;
        EXPECT_EQ(str(c.format.number(c.amount, true)), c.grouped) << c.amount;
    }
}

TEST(MoneyFormat, ParsesTypedAmounts)
{
    // An empty optional keeps a refusal apart from a parsed zero.
    const std::optional<std::int64_t> none;
    // Missing decimals are filled up, so 12.5 in dollars is 1250, while extra ones are refused and
    // not rounded. A lone comma is a decimal comma if the format has decimals: 1,234 in dinar
    // means 1.234, stored as 1234. With a point also present, the comma groups. Fifteen whole
    // digits pass in dollars and sixteen do not, and 922337203685477.5807 with four decimals lands
    // exactly on the 64-bit maximum.
    struct Case {
        MoneyFormat format;
        const char* text;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {usd, "12", 1200},
        {usd, "12.5", 1250},
        {usd, "12,5", 1250}, // decimal comma
        {usd, "1,234.56", 123456},
        {usd, "12.", 1200},
        {usd, "0.05", 5},
        {usd, " 1 234 ", 123400},
        {usd, "\t12.50\n", 1250},
        {usd, "123456789012345", 12345678901234500},
        {mnt, "1,500", 1500},
        {mnt, "1,5", 15}, // without decimals a comma only groups
        {mnt, "1500.", 1500},
        {mnt, "1 500 000", 1500000},
        {dinar, "1.5", 1500},
        {dinar, "1,234", 1234},
        {MoneyFormat{QString(), 4, false}, "922337203685477.5807", std::numeric_limits<std::int64_t>::max()},
        // Refusals.
        {usd, "12.345", none},
        {usd, ".5", none},
        {usd, "-3", none},
        {usd, "+3", none},
        {usd, "", none},
        {usd, "   ", none},
        {usd, "abc", none},
        {usd, "12a", none},
        {usd, "1.2.3", none},
        {usd, "1,234,5", none}, // both commas become points
        {usd, "1234567890123456", none},
        {usd, "12\n3", none},
        {usd, "١٢", none}, // only ASCII digits
        {mnt, "1500.0", none},
        {dinar, "0.0001", none},
        // Fifteen digits fit, but not with this many decimals: refused rather than wrapped.
        {MoneyFormat{QString(), 5, false}, "999999999999999", none},
        {MoneyFormat{QString(), 4, false}, "922337203685477.5808", none},
    };
    // Read as UTF-8 because one row holds digits outside ASCII.
    for (const auto& c : cases)
        EXPECT_EQ(c.format.parse(QString::fromUtf8(c.text)), c.expected) << c.text << " with " << c.format.decimals;
}

TEST(MoneyFormat, PlainTextParsesBackForEveryCurrency)
{
    for (const auto& currency : currencies()) {
        const MoneyFormat format = currency.format();
        // 99 and 100 lie on either side of one whole unit at two decimals, and the largest amount
        // has twelve digits, which stays below the parser's digit limit without decimals too.
        for (std::int64_t amount : {0LL, 1LL, 99LL, 100LL, 123456LL, 999999999999LL})
            EXPECT_EQ(format.parse(format.plain(amount)), amount) << str(currency.code) << " " << amount;
    }
}

TEST(MoneyFormat, AllowedCharacters)
{
    // Without decimals no separator is offered for typing, even though parse accepts 1,500 in this
    // format.
    EXPECT_EQ(str(mnt.allowedCharacters()), "[0-9]");
    EXPECT_EQ(str(usd.allowedCharacters()), "[0-9.,]");
    EXPECT_EQ(str(dinar.allowedCharacters()), "[0-9.,]");
}

TEST(Currencies, TableRowsAndSteps)
{
    const auto& table = currencies();
    QStringList firstCodes;
    // The order of the first rows is part of the contract, not just their presence.
    for (int i = 0; i < 7; ++i)
        firstCodes << table[i].code;
    EXPECT_EQ(str(firstCodes.join(u',')), "USD,EUR,GBP,KRW,JPY,CNY,MNT");
    EXPECT_EQ(str(table.back().code), "ZAR");

    // Currencies whose step is larger than the usual 10; a new one with another step has to be
    // added here.
    const std::map<QString, std::int64_t> largerSteps{
        {QStringLiteral("KRW"), 100},  {QStringLiteral("MNT"), 100},  {QStringLiteral("UZS"), 1000},
        {QStringLiteral("VND"), 1000}, {QStringLiteral("IDR"), 1000},
    };
    std::set<QString> codes;
    for (const auto& c : table) {
        // insert reports false for a code already seen, so a duplicate row fails here.
        EXPECT_TRUE(codes.insert(c.code).second) << str(c.code);
        EXPECT_EQ(c.code.size(), 3);
        EXPECT_TRUE(c.decimals == 0 || c.decimals == 2) << str(c.code);
        const auto larger = largerSteps.find(c.code);
        EXPECT_EQ(c.step, larger == largerSteps.end() ? 10 : larger->second) << str(c.code);
    }

    const auto twd = currencyByCode(QStringLiteral("TWD"));
    // Stops the test before the empty optional would be dereferenced below.
    ASSERT_TRUE(twd);
    EXPECT_EQ(twd->decimals, 0);
    EXPECT_EQ(str(twd->symbol), "NT$");
    // Two currencies share a symbol, so a symbol cannot serve as a key in place of the code.
    EXPECT_EQ(str(currencyByCode(QStringLiteral("JPY"))->symbol), str(currencyByCode(QStringLiteral("CNY"))->symbol));
}

TEST(Currencies, ByCodeIsExact)
{
    const auto zar = currencyByCode(QStringLiteral("ZAR"));
    ASSERT_TRUE(zar);
    EXPECT_EQ(*zar, (Currency{QStringLiteral("ZAR"), QStringLiteral("R"), 2, true, 10}));
    EXPECT_EQ(str(zar->format()(123450)), "R 1,234.50");
    // The lookup neither changes case nor trims blanks, and an empty code finds nothing.
    for (const auto& missing : {QStringLiteral("usd"), QStringLiteral("XYZ"), QStringLiteral(" USD"), QString()})
        EXPECT_FALSE(currencyByCode(missing)) << str(missing);
}

TEST(Currencies, GuessedFromLocaleName)
{
    // The territory decides, not the language: de_CH gives CHF. Either separator works, a script
    // part is skipped, the territory may be in lower case, and anything from a point or @ on is
    // ignored. A language alone, a three-letter territory or a numeric one gives no currency.
    struct Case {
        const char* locale;
        const char* code; // empty: none
    } cases[] = {
        {"en_US", "USD"},       {"de-DE", "EUR"},      {"fr_FR.UTF-8", "EUR"}, {"zh_Hans_CN", "CNY"},
        {"mn_MN", "MNT"},       {"sv_se", "SEK"},      {"de_CH", "CHF"},       {"ca_ES@valencia", "EUR"},
        {"en_GB.UTF-8@x", "GBP"}, {"ko_KR.eucKR", "KRW"}, {"en", ""},            {"US", ""},
        {"", ""},               {"xx_QQ", ""},         {"en_USA", ""},          {"fr_Latn_001", ""},
    };
    for (const auto& c : cases) {
        const auto currency = currencyForLocale(QString::fromLatin1(c.locale));
        EXPECT_EQ(currency ? str(currency->code) : std::string(), c.code) << c.locale;
    }
}

TEST(PercentOf, RoundsHalvesAwayFromZeroAndStopsAtTheRange)
{
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    // 95% of 10 is 9.5 and becomes 10, while -9.5 becomes -10. 100% of the maximum must come back
    // unchanged, so the product cannot be formed in 64 bits before dividing. The minimum times
    // -100% would be one above the maximum and stops there.
    const struct {
        std::int64_t amount, percent, expected;
    } cases[] = {
        {10, 95, 10},     {10, 85, 9},   {-10, 95, -10},  {-10, 85, -9},
        {1001, 67, 671},  {-1001, 67, -671}, {0, 50, 0},  {10000, 0, 0},
        {5, -10, -1},     {max, 100, max},   {max, 200, max}, {min, 200, min},
        {min, -100, max},
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentOf(c.amount, c.percent), c.expected) << c.amount << " x " << c.percent << "%";
}

} // namespace
} // namespace ostrel
