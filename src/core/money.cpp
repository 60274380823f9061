/*
 * Formats amounts held as whole minor units, reads typed amounts back into them, and does
 * percentage and addition without overflow. Display and edit text share one digit builder, and
 * each adds the sign itself. The currency table supplies the symbol, decimals and symbol position
 * for a MoneyFormat, and can be searched by code or through the country in a locale name.
 */
#include "core/money.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace ostrel {

namespace {

constexpr std::int64_t kPercent = 100;

// More whole digits than this are refused when typed, so every typed amount fits in minor units.
constexpr int kMaxWholeDigits = 15;

// The magnitude without overflow, even for the most negative amount.
std::uint64_t magnitude(std::int64_t amount)
{
    // Negating after the conversion to unsigned is well defined, whereas negating the lowest int64
    // directly would overflow. That amount gives 9223372036854775808.
    return amount < 0 ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
}

// Symbols made of letters ("CHF", "kr") need a space to stand apart from the digits.
bool hasLatinLetter(const QString& text)
{
    // Only ASCII letters count. "S$" and "zł" each contain one and get a space, while "€" and "₮"
    // do not.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128 && c.isLetter(); });
}

} // namespace

// Drops the sign, so callers must add it. Works purely on the digit text, with no division or
// floating point that could round.
QString MoneyFormat::number(std::int64_t amount, bool grouping) const
{
    // A negative number of decimals counts as none, here as in parse.
    const int fractionDigits = std::max(decimals, 0);
    // Padding guarantees at least one digit before the point: with 2 decimals, 5 becomes "005" and
    // then "0.05".
    const QString digits = QString::number(magnitude(amount)).rightJustified(fractionDigits + 1, u'0');
    QString whole = digits.first(digits.size() - fractionDigits);
    if (grouping) {
        // Goes from right to left so that a comma already inserted does not shift the places still
        // to come. "1234567" becomes "1234,567" and then "1,234,567". Stopping above 0 avoids a
        // leading comma on "123".
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, u',');
    }
    if (fractionDigits == 0)
        return whole;
    return whole + u'.' + digits.last(fractionDigits);
}

// The sign goes on last, outside the symbol: -1250 in US dollars gives "-$12.50", and 1250 in
// Swiss francs gives "CHF 12.50".
QString MoneyFormat::operator()(std::int64_t amount) const
{
    QString text = number(amount, true);
    if (!symbol.isEmpty()) {
        const QString separator = hasLatinLetter(symbol) ? QStringLiteral(" ") : QString();
        text = symbolFirst ? symbol + separator + text : text + separator + symbol;
    }
    return amount < 0 ? u'-' + text : text;
}

// For amounts of zero or more, parse with the same format reads this text back to the same amount.
// A negative one keeps its "-", which parse refuses.
QString MoneyFormat::plain(std::int64_t amount) const
{
    const QString digits = number(amount, false);
    return amount < 0 ? u'-' + digits : digits;
}

// Normalises the separators, matches the whole text, then joins whole and fraction digits into one
// integer. With 2 decimals, "1,250.5" gives 125050 and "12,5" gives 1250. "1,250" is refused
// there, because its lone comma is read as a decimal comma and leaves three fraction digits.
std::optional<std::int64_t> MoneyFormat::parse(const QString& text) const
{
    // The pattern must cover the whole text, or "12abc" would pass as 12. A trailing point as in
    // "12." is accepted with an empty fraction, so an amount can be read while it is still being
    // typed.
    static const QRegularExpression amountPattern(QRegularExpression::anchoredPattern(
        QStringLiteral("([0-9]{1,%1})(?:\\.([0-9]*))?").arg(kMaxWholeDigits)));

    QString typed = text.trimmed();
    // Spaces inside the number are taken as grouping, so "1 250" reads as 1250.
    typed.remove(u' ');
    // With a point present, or without decimals, a comma can only group thousands;
    // otherwise it is the decimal comma of "12,5".
    if (decimals <= 0 || typed.contains(u'.'))
        typed.remove(u',');
    else
        typed.replace(u',', u'.');

    const auto match = amountPattern.match(typed);
    if (!match.hasMatch())
        return std::nullopt;
    const int fractionDigits = std::max(decimals, 0);
    const QString fraction = match.captured(2);
    // Extra digits are refused, not rounded. The check also keeps the joining below correct, as a
    // longer fraction would raise the amount tenfold or more.
    if (fraction.size() > fractionDigits)
        return std::nullopt;
    // Many decimals can take fifteen whole digits past what minor units hold: refused, not wrapped.
    bool fits = false;
    // Padding on the right gives the fraction its place value: "5" becomes "50" with 2 decimals.
    // Fifteen whole digits with 2 decimals always fit, but with 4 decimals 999999999999999 would
    // need 9999999999999990000, beyond int64.
    const qlonglong minorUnits = (match.captured(1) + fraction.leftJustified(fractionDigits, u'0')).toLongLong(&fits);
    if (!fits)
        return std::nullopt;
    return minorUnits;
}

// Without decimals both separators are left out. A minus sign is not allowed in either case,
// matching parse.
QString MoneyFormat::allowedCharacters() const
{
    return decimals < 1 ? QStringLiteral("[0-9]") : QStringLiteral("[0-9.,]");
}

QString formatMoney(std::int64_t amount, const QString& symbol, int decimals, bool symbolFirst)
{
    return MoneyFormat{symbol, decimals, symbolFirst}(amount);
}

std::int64_t percentOf(std::int64_t amount, std::int64_t percent)
{
    using Wide = __int128;
    // The product of two int64 values always fits in 128 bits, so only the final result needs
    // limiting. For example, 10 per cent of 25 is 250, then 300 after the added 50, giving 3; for
    // -25 the result is -3.
    const Wide product = Wide{amount} * percent;
    // Division truncates towards zero, so adding half the divisor away from zero rounds halves outwards.
    const Wide rounded = (product >= 0 ? product + kPercent / 2 : product - kPercent / 2) / kPercent;
    // Limiting has to come before the cast, which would otherwise cut off the high bits and could
    // even flip the sign.
    return static_cast<std::int64_t>(std::clamp<Wide>(rounded, std::numeric_limits<std::int64_t>::min(),
                                                      std::numeric_limits<std::int64_t>::max()));
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    // A sum can only overflow when both numbers have the same sign, so the sign of b alone tells
    // which end was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

const std::array<Currency, kCurrencyCount>& currencies()
{
    // Each row holds code, symbol, decimals, symbol position and price step. The step is in minor
    // units, so 10 means 0.10 for USD but 10 whole yen for JPY. Symbols are not unique, as JPY and
    // CNY share one, so look rows up by code. kCurrencyCount must grow with the table, since a
    // missing row would leave an empty currency at the end.
    static const std::array<Currency, kCurrencyCount> table{{
        {QStringLiteral("USD"), QStringLiteral("$"), 2, true, 10},
        {QStringLiteral("EUR"), QStringLiteral("€"), 2, false, 10},
        {QStringLiteral("GBP"), QStringLiteral("£"), 2, true, 10},
        {QStringLiteral("KRW"), QStringLiteral("₩"), 0, true, 100},
        {QStringLiteral("JPY"), QStringLiteral("¥"), 0, true, 10},
        {QStringLiteral("CNY"), QStringLiteral("¥"), 2, true, 10},
        {QStringLiteral("MNT"), QStringLiteral("₮"), 0, false, 100},
        {QStringLiteral("RUB"), QStringLiteral("₽"), 2, false, 10},
        {QStringLiteral("KZT"), QStringLiteral("₸"), 0, false, 10},
        {QStringLiteral("UZS"), QStringLiteral("so'm"), 0, false, 1000},
        {QStringLiteral("TRY"), QStringLiteral("₺"), 2, false, 10},
        {QStringLiteral("INR"), QStringLiteral("₹"), 2, true, 10},
        {QStringLiteral("THB"), QStringLiteral("฿"), 2, true, 10},
        {QStringLiteral("VND"), QStringLiteral("₫"), 0, false, 1000},
        {QStringLiteral("IDR"), QStringLiteral("Rp"), 0, true, 1000},
        {QStringLiteral("PHP"), QStringLiteral("₱"), 2, true, 10},
        {QStringLiteral("MYR"), QStringLiteral("RM"), 2, true, 10},
        {QStringLiteral("SGD"), QStringLiteral("S$"), 2, true, 10},
        {QStringLiteral("HKD"), QStringLiteral("HK$"), 2, true, 10},
        {QStringLiteral("TWD"), QStringLiteral("NT$"), 0, true, 10},
        {QStringLiteral("AUD"), QStringLiteral("A$"), 2, true, 10},
        {QStringLiteral("NZD"), QStringLiteral("NZ$"), 2, true, 10},
        {QStringLiteral("CAD"), QStringLiteral("C$"), 2, true, 10},
        {QStringLiteral("MXN"), QStringLiteral("MX$"), 2, true, 10},
        {QStringLiteral("BRL"), QStringLiteral("R$"), 2, true, 10},
        {QStringLiteral("CHF"), QStringLiteral("CHF"), 2, true, 10},
        {QStringLiteral("SEK"), QStringLiteral("kr"), 2, false, 10},
        {QStringLiteral("NOK"), QStringLiteral("kr"), 2, false, 10},
        {QStringLiteral("DKK"), QStringLiteral("kr"), 2, false, 10},
        {QStringLiteral("PLN"), QStringLiteral("zł"), 2, false, 10},
        {QStringLiteral("CZK"), QStringLiteral("Kč"), 2, false, 10},
        {QStringLiteral("HUF"), QStringLiteral("Ft"), 0, false, 10},
        {QStringLiteral("AED"), QStringLiteral("AED"), 2, true, 10},
        {QStringLiteral("SAR"), QStringLiteral("SAR"), 2, true, 10},
        {QStringLiteral("ZAR"), QStringLiteral("R"), 2, true, 10},
    }};
    return table;
}

std::optional<Currency> currencyByCode(const QString& code)
{
    const auto& table = currencies();
    const auto row = std::find_if(table.begin(), table.end(), [&](const Currency& c) { return c.code == code; });
    if (row == table.end())
        return std::nullopt;
    return *row;
}

// Looks for a country in the locale name and maps it to a currency row. "zh_Hans_CN" skips "Hans"
// and gives CNY; a bare language such as "de" gives none.
std::optional<Currency> currencyForLocale(const QString& localeName)
{
    static const QSet<QString> euroArea{
        QStringLiteral("AT"), QStringLiteral("BE"), QStringLiteral("CY"), QStringLiteral("DE"),
        QStringLiteral("EE"), QStringLiteral("ES"), QStringLiteral("FI"), QStringLiteral("FR"),
        QStringLiteral("GR"), QStringLiteral("HR"), QStringLiteral("IE"), QStringLiteral("IT"),
        QStringLiteral("LT"), QStringLiteral("LU"), QStringLiteral("LV"), QStringLiteral("MT"),
        QStringLiteral("NL"), QStringLiteral("PT"), QStringLiteral("SI"), QStringLiteral("SK"),
    };
    // Every code here must also have a row in currencies(), or the lookup ends with none.
    static const QHash<QString, QString> countryCurrency{
        {QStringLiteral("US"), QStringLiteral("USD")}, {QStringLiteral("GB"), QStringLiteral("GBP")},
        {QStringLiteral("KR"), QStringLiteral("KRW")}, {QStringLiteral("JP"), QStringLiteral("JPY")},
        {QStringLiteral("CN"), QStringLiteral("CNY")}, {QStringLiteral("MN"), QStringLiteral("MNT")},
        {QStringLiteral("RU"), QStringLiteral("RUB")}, {QStringLiteral("KZ"), QStringLiteral("KZT")},
        {QStringLiteral("UZ"), QStringLiteral("UZS")}, {QStringLiteral("TR"), QStringLiteral("TRY")},
        {QStringLiteral("IN"), QStringLiteral("INR")}, {QStringLiteral("TH"), QStringLiteral("THB")},
        {QStringLiteral("VN"), QStringLiteral("VND")}, {QStringLiteral("ID"), QStringLiteral("IDR")},
        {QStringLiteral("PH"), QStringLiteral("PHP")}, {QStringLiteral("MY"), QStringLiteral("MYR")},
        {QStringLiteral("SG"), QStringLiteral("SGD")}, {QStringLiteral("HK"), QStringLiteral("HKD")},
        {QStringLiteral("TW"), QStringLiteral("TWD")}, {QStringLiteral("AU"), QStringLiteral("AUD")},
        {QStringLiteral("NZ"), QStringLiteral("NZD")}, {QStringLiteral("CA"), QStringLiteral("CAD")},
        {QStringLiteral("MX"), QStringLiteral("MXN")}, {QStringLiteral("BR"), QStringLiteral("BRL")},
        {QStringLiteral("CH"), QStringLiteral("CHF")}, {QStringLiteral("SE"), QStringLiteral("SEK")},
        {QStringLiteral("NO"), QStringLiteral("NOK")}, {QStringLiteral("DK"), QStringLiteral("DKK")},
        {QStringLiteral("PL"), QStringLiteral("PLN")}, {QStringLiteral("CZ"), QStringLiteral("CZK")},
        {QStringLiteral("HU"), QStringLiteral("HUF")}, {QStringLiteral("AE"), QStringLiteral("AED")},
        {QStringLiteral("SA"), QStringLiteral("SAR")}, {QStringLiteral("ZA"), QStringLiteral("ZAR")},
    };
    static const QRegularExpression separators(QStringLiteral("[-_.@]"));

    // The first part is the language; a country is any later part of two letters
    // (script parts such as "Hans" and encodings such as "UTF" are longer).
    const QStringList parts = localeName.split(separators);
    // Starts after the language, because language and country codes can look alike: "de" would
    // otherwise pass for Germany. A two-letter part that is in neither list is passed over and the
    // search goes on.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (parts[i].size() != 2)
            continue;
        // Country codes are compared in capitals, so "en_us" works like "en_US".
        const QString country = parts[i].toUpper();
        if (euroArea.contains(country))
            return currencyByCode(QStringLiteral("EUR"));
        if (const auto code = countryCurrency.constFind(country); code != countryCurrency.constEnd())
            return currencyByCode(*code);
    }
    return std::nullopt;
}

} // namespace ostrel
