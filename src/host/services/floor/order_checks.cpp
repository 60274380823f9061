// Checks and pricing of an incoming order against the menu.
#include "host/services/floor/order_checks.h"

#include "core/pricing.h"
#include "core/protocol.h"
#include "core/schedule.h"
#include "core/guest_text.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace ostrel {
namespace {

// Adds up a dish's quantity over all lines, so that lines of 2 and 3 for the same dish are weighed
// against its stock as 5.
std::map<std::int64_t, std::int64_t> summedQty(const std::vector<OrderRequestLine>& lines)
{
    std::map<std::int64_t, std::int64_t> sums;
    for (const OrderRequestLine& line : lines)
        sums[line.itemId] += line.qty;
    return sums;
}

QString englishName(const LText& dish)
{
    return dish.of(QStringLiteral("en"));
}

// The dish when the guest may see it: itself and its category visible.
MenuItem visibleDish(const MenuSnapshot& menu, std::int64_t itemId)
{
    const auto dish = menu.item(itemId);
    // A dish whose category is not found is still accepted; only a category that exists and is
    // hidden hides it.
    const auto category = dish ? menu.category(dish->categoryId) : std::nullopt;
    if (!dish || !dish->visible || (category && !category->visible))
        refuse(refusals::kUnknownItem, Wording{QStringLiteral("A dish in this order is no longer on the menu"), {}},
               QStringLiteral("Item %1 is not on the menu").arg(itemId));
    return *dish;
}

} // namespace

// Zero or less left is worded as sold out, a positive count as the number left. Both carry the
// same details.
void refuseStock(std::int64_t itemId, const LText& dish, std::int64_t left, const QString& language)
{
    Json details = Json::object();
    details["itemId"] = itemId;
    details["left"] = left;
    if (left > 0)
        refuse(refusals::kSoldOut,
               Wording{QStringLiteral("Only {n} left: {dish}"), {{QStringLiteral("n"), left}, {QStringLiteral("dish"), dish}},
                       language},
               details);
    refuse(refusals::kSoldOut, Wording{QStringLiteral("{dish} is sold out"), {{QStringLiteral("dish"), dish}}, language},
           englishName(dish), details);
}

Wording notAvailableToday(const LText& dish, const QString& language)
{
    return Wording{QStringLiteral("{dish} is not available today"), {{QStringLiteral("dish"), dish}}, language};
}

Wording notServedNow(const LText& dish, const QString& language)
{
    return Wording{QStringLiteral("{dish} is not served now"), {{QStringLiteral("dish"), dish}}, language};
}

QString shortNote(const QString& note)
{
    return cleanGuestText(note, kMaxNoteLength);
}

// Goes line by line and stops at the first broken rule, except for changed prices, which are
// gathered and refused after the loop. It takes no stock itself; it only lists the portions for
// `storeNewOrder` to take.
PricedOrder priceOrder(const std::vector<OrderRequestLine>& lines, const MenuSnapshot& menu, const MenuCheck& check)
{
    const auto sums = summedQty(lines);
    const QString today = dateKey(check.now);
    const QString& language = menu.settings.defaultLanguage;
    PricedOrder priced;
    Json changedPrices = Json::array();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const OrderRequestLine& line = lines[index];
        const MenuItem dish = visibleDish(menu, line.itemId);
        // Checked before the stock, so a dish marked sold out is refused with 0 left even if its
        // count is above zero.
        if (dish.soldOut)
            refuseStock(dish.id, dish.name, 0, language);
        // Only an exact match with today counts, so an off date from an earlier day no longer
        // blocks the dish.
        if (dish.offDate == today)
            refuse(refusals::kNotAvailable, notAvailableToday(dish.name, language));
        if (!check.anyHour && !menu.isServedAt(dish, check.now))
            refuse(refusals::kNotAvailable, notServedNow(dish.name, language));
        // The sum for the whole order, not this line. With 4 in stock and two lines of 3, the
        // first line is already refused, as 6 exceeds 4.
        const std::int64_t wanted = sums.at(dish.id);
        // The menu is a snapshot and may lag behind the database, so `storeNewOrder` compares the
        // stock again within its transaction.
        if (dish.stock && *dish.stock < wanted)
            refuseStock(dish.id, dish.name, *dish.stock, language);
        // A negative quantity may have lowered the sum used above, but its own line fails here, so
        // such an order is never priced.
        if (line.qty < 1 || line.qty > kMaxLineQty)
            refuse(refusals::kBadRequest, QStringLiteral("Quantity must be 1–99"));

        std::vector<SelectedModifier> options;
        // Options that do not fit the dish's groups arrive as an exception, turned here into a
        // refusal the phone can show.
        try {
            options = resolveModifiers(menu.groupsFor(dish), line.optionIds);
        } catch (const std::invalid_argument& wrong) {
            refuse("invalid_options",
                   Wording{QStringLiteral("The options of {dish} have changed. Choose them again."),
                           {{QStringLiteral("dish"), dish.name}},
                           language},
                   englishName(dish.name) + QStringLiteral(": ") + QString::fromUtf8(wrong.what()));
        }
        // Option deltas add to the price per portion: 1200 with options of +150 and -50 gives
        // 1300.
        std::int64_t price = menu.priceOf(dish);
        for (const SelectedModifier& option : options)
            price += option.priceDelta;
        // A line without a quoted price is not compared, and neither is a gift with its own unit
        // price, since the menu price is not what it is charged.
        if (line.price && *line.price != price && !check.giftUnitPrice) {
            // The index is the line's position in the request, which tells apart two lines of the
            // same dish with different options.
            Json change = Json::object();
            change["index"] = index;
            change["itemId"] = dish.id;
            change["price"] = price;
            change["quoted"] = *line.price;
            changedPrices.push_back(change);
        }

        // A gift's unit price replaces the whole computed price, option deltas included.
        priced.lines.push_back({.itemId = dish.id,
                                .name = dish.name,
                                .unitPrice = check.giftUnitPrice.value_or(price),
                                .qty = line.qty,
                                .modifiers = std::move(options),
                                .note = shortNote(line.note)});
        // `wanted` already covers all lines of the dish, so a second entry would take the portions
        // twice: 10 instead of 5 for lines of 2 and 3.
        const bool counted = dish.stock.has_value();
        const bool listed = std::any_of(priced.portions.begin(), priced.portions.end(),
                                        [&](const PortionsNeeded& p) { return p.itemId == dish.id; });
        if (counted && !listed)
            priced.portions.push_back({dish.id, wanted, dish.name});
    }
    // Reached only when no line broke another rule, so the list of changed prices is complete.
    if (!changedPrices.empty()) {
        Json details = Json::object();
        details["lines"] = changedPrices;
        refuse(refusals::kPriceChanged, QStringLiteral("The price of a dish changed"), details);
    }
    return priced;
}

} // namespace ostrel
