#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace ostrel {

// How amounts of one currency are shown, typed and read back. Amounts are signed minor units.
struct MoneyFormat {
    QString symbol;
    int decimals = 0;
    bool symbolFirst = false;

    // The display text: grouped digits with the symbol, "-" in front of everything when negative.
    [[nodiscard]] QString operator()(std::int64_t amount) const;
    // The editable text: no grouping, no symbol.
    [[nodiscard]] QString plain(std::int64_t amount) const;
    // The minor units of typed text; none when the text is not an amount (there is no sign).
    [[nodiscard]] std::optional<std::int64_t> parse(const QString& text) const;
    // The character class a money input field lets through.
    [[nodiscard]] QString allowedCharacters() const;
    // The digits of the amount's magnitude, with or without thousands grouping.
    [[nodiscard]] QString number(std::int64_t amount, bool grouping) const;

    friend bool operator==(const MoneyFormat&, const MoneyFormat&) = default;
};

[[nodiscard]] QString formatMoney(std::int64_t amount, const QString& symbol, int decimals, bool symbolFirst);

// amount × percent ÷ 100 to the nearest minor unit, halves away from zero. Worked out without
// overflow; a result beyond the range of int64 stops at its end.
[[nodiscard]] std::int64_t percentOf(std::int64_t amount, std::int64_t percent);

// a + b, stopping at the end of the range of int64 instead of overflowing.
[[nodiscard]] std::int64_t saturatingAdd(std::int64_t a, std::int64_t b);

struct Currency {
    QString code; // ISO 4217
    QString symbol;
    int decimals = 0;
    bool symbolFirst = false;
    // The amount price fields step by, in minor units.
    std::int64_t step = 0;

    [[nodiscard]] MoneyFormat format() const { return {symbol, decimals, symbolFirst}; }

    friend bool operator==(const Currency&, const Currency&) = default;
};

inline constexpr int kCurrencyCount = 35;
// The known currencies, in the order currency pickers list them.
[[nodiscard]] const std::array<Currency, kCurrencyCount>& currencies();
// The row with exactly this code (case matters), or none.
[[nodiscard]] std::optional<Currency> currencyByCode(const QString& code);
// The usual currency of a locale name such as "en_US", "mn-MN" or "fr_FR.UTF-8", or none.
[[nodiscard]] std::optional<Currency> currencyForLocale(const QString& localeName);

} // namespace ostrel
