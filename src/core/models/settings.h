#pragma once

#include "core/json.h"
#include "core/money.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// The restaurant-wide configuration, stored under the settings key "restaurant".
// A default-constructed record is what the host uses while nothing is stored.
struct RestaurantSettings {
    static constexpr const char* kKey = "restaurant";
    // More decimals than any currency has; the bound keeps money formatting small.
    static constexpr int kMaxCurrencyDecimals = 4;
    [[nodiscard]] static constexpr bool validDecimals(std::int64_t decimals)
    {
        return decimals >= 0 && decimals <= kMaxCurrencyDecimals;
    }

    QString name = QStringLiteral("Restaurant");
    QString currencySymbol = QStringLiteral("₮");
    QString currencyCode = QStringLiteral("MNT");
    int currencyDecimals = 0;
    bool currencySymbolFirst = false;
    // Menu language codes in display order.
    QStringList languages{QStringLiteral("mn"), QStringLiteral("en")};
    // Names typed on the host without a language are stored in this one.
    QString defaultLanguage = QStringLiteral("mn");
    std::optional<QString> logoImageId;
    std::optional<QString> paymentQrImageId;
    QString paymentQrNote;
    bool chatEnabled = true;
    bool privateChatEnabled = true;
    bool giftsEnabled = true;
    // The restaurant's own words on top of the built-in filter list; never sent to phones.
    QStringList blockedWords;
    // The kinds of free request the phones offer, in this order.
    QStringList freeRequests{
        QStringLiteral("water"), QStringLiteral("napkins"), QStringLiteral("utensils"), QStringLiteral("plate"),
        QStringLiteral("chopsticks"), QStringLiteral("straw"), QStringLiteral("ice"), QStringLiteral("cleaning"),
        QStringLiteral("baby_chair"), QStringLiteral("other"),
    };
    bool tipsEnabled = false;
    // Tip buttons, in percent of the bill.
    std::vector<std::int64_t> tipPresets{5, 10, 15};
    bool orderingPaused = false;
    QString orderingPausedMessage;
    bool staffChatEnabled = true;
    bool celebrationsEnabled = true;
    bool songRequestsEnabled = false;
    QString billFooter;

    // Absent or null keys take the defaults above; a value of the wrong kind, or decimals outside
    // 0 to kMaxCurrencyDecimals, throws JsonFormatError.
    [[nodiscard]] static RestaurantSettings fromJson(const Json& value);
    // Every member always present, in a fixed order, with the computed "moneyStep" for the phones.
    [[nodiscard]] Json toJson() const;

    // The price step in minor units: the known currency's, else one that suits the decimals.
    [[nodiscard]] std::int64_t moneyStep() const;
    // The one format for every amount shown to staff or guests, or printed.
    [[nodiscard]] MoneyFormat money() const { return {currencySymbol, currencyDecimals, currencySymbolFirst}; }

    friend bool operator==(const RestaurantSettings&, const RestaurantSettings&) = default;
};

} // namespace ostrel
