/*
 * Reads and writes the restaurant settings and works out the price step. Reading starts from a
 * default-constructed record and overwrites only what the JSON supplies, so the defaults are kept
 * in one place, the struct. Writing puts out every setting plus the computed step, which reading
 * ignores, so a stored step can never override the currency's.
 */
#include "core/models/settings.h"

#include <string>

namespace ostrel {

namespace {

// Price steps for a currency outside the table: 100 whole units, or 10 cents.
constexpr std::int64_t kStepWithoutDecimals = 100;
constexpr std::int64_t kStepWithDecimals = 10;

// Built from the constant so that the error text follows the bound; at present it ends in "from 0
// to 4".
const std::string kDecimalsExpected =
    "a whole number from 0 to " + std::to_string(RestaurantSettings::kMaxCurrencyDecimals);

} // namespace

RestaurantSettings RestaurantSettings::fromJson(const Json& value)
{
    const JsonFields f(value, "RestaurantSettings");
    // Holds the defaults; the reads below pass the current member as the fallback for an absent
    // key.
    RestaurantSettings s;

    // Assigns only when the key is there, so an absent list keeps its defaults. A stored empty
    // list does replace them, which is how a restaurant can offer no free requests at all.
    const auto textList = [&](const char* key, QStringList& field) {
        if (f.has(key))
            field = f.textList(key);
    };

    s.name = f.text("name", s.name);
    s.currencySymbol = f.text("currencySymbol", s.currencySymbol);
    s.currencyCode = f.text("currencyCode", s.currencyCode);
    if (const auto decimals = f.optInteger("currencyDecimals")) {
        // The check has to see the 64-bit value before the cast to int: 4294967298 could otherwise
        // be cut down to 2 and pass as valid.
        if (!validDecimals(*decimals))
            f.fail("currencyDecimals", kDecimalsExpected.c_str());
        s.currencyDecimals = static_cast<int>(*decimals);
    }
    s.currencySymbolFirst = f.boolean("currencySymbolFirst", s.currencySymbolFirst);
    textList("languages", s.languages);
    s.defaultLanguage = f.text("defaultLanguage", s.defaultLanguage);
    // Images have no default, so an absent id simply leaves the setting empty.
    s.logoImageId = f.optText("logoImageId");
    s.paymentQrImageId = f.optText("paymentQrImageId");
    s.paymentQrNote = f.text("paymentQrNote", s.paymentQrNote);
    s.chatEnabled = f.boolean("chatEnabled", s.chatEnabled);
    s.privateChatEnabled = f.boolean("privateChatEnabled", s.privateChatEnabled);
    s.giftsEnabled = f.boolean("giftsEnabled", s.giftsEnabled);
    textList("blockedWords", s.blockedWords);
    textList("freeRequests", s.freeRequests);
    s.tipsEnabled = f.boolean("tipsEnabled", s.tipsEnabled);
    // The same rule as for the text lists: an empty stored list means no tip buttons, an absent
    // one the default percentages.
    if (f.has("tipPresets"))
        s.tipPresets = f.integerList("tipPresets");
    s.orderingPaused = f.boolean("orderingPaused", s.orderingPaused);
    s.orderingPausedMessage = f.text("orderingPausedMessage", s.orderingPausedMessage);
    s.staffChatEnabled = f.boolean("staffChatEnabled", s.staffChatEnabled);
    s.celebrationsEnabled = f.boolean("celebrationsEnabled", s.celebrationsEnabled);
    s.songRequestsEnabled = f.boolean("songRequestsEnabled", s.songRequestsEnabled);
    s.billFooter = f.text("billFooter", s.billFooter);
    return s;
}

Json RestaurantSettings::toJson() const
{
    const auto optionalText = [](const std::optional<QString>& text) { return text ? Json(utf8(*text)) : Json(nullptr); };
    // The blocked words are included because this is also the full record; MenuSnapshot::toJson
    // removes them before the settings go to phones. Any new setting that phones must not see
    // needs the same treatment there.
    return Json{
        {"name", utf8(name)},
        {"currencySymbol", utf8(currencySymbol)},
        {"currencyCode", utf8(currencyCode)},
        {"currencyDecimals", currencyDecimals},
        {"currencySymbolFirst", currencySymbolFirst},
        {"moneyStep", moneyStep()},
        {"languages", textListJson(languages)},
        {"defaultLanguage", utf8(defaultLanguage)},
        {"logoImageId", optionalText(logoImageId)},
        {"paymentQrImageId", optionalText(paymentQrImageId)},
        {"paymentQrNote", utf8(paymentQrNote)},
        {"chatEnabled", chatEnabled},
        {"privateChatEnabled", privateChatEnabled},
        {"giftsEnabled", giftsEnabled},
        {"blockedWords", textListJson(blockedWords)},
        {"freeRequests", textListJson(freeRequests)},
        {"tipsEnabled", tipsEnabled},
        {"tipPresets", tipPresets},
        {"orderingPaused", orderingPaused},
        {"orderingPausedMessage", utf8(orderingPausedMessage)},
        {"staffChatEnabled", staffChatEnabled},
        {"celebrationsEnabled", celebrationsEnabled},
        {"songRequestsEnabled", songRequestsEnabled},
        {"billFooter", utf8(billFooter)},
    };
}

// Looks the currency up by code on each call, so the step follows a changed code or number of
// decimals without being stored.
std::int64_t RestaurantSettings::moneyStep() const
{
    // The table's step wins even when the stored decimals differ from the currency's.
    if (const auto currency = currencyByCode(currencyCode))
        return currency->step;
    // Steps are in minor units. An unknown currency without decimals moves by 100 whole units;
    // with two decimals, 10 minor units make a step of 0.10.
    return currencyDecimals == 0 ? kStepWithoutDecimals : kStepWithDecimals;
}

} // namespace ostrel
