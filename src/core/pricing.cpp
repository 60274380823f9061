/*
 * Works out a bill and splits it among guests, keeping no state between calls. totalsForOrders
 * sums the orders, has billDiscount turn percentage and fixed amount into one figure, and hands
 * that to computeTotals. guestShares divides such totals, so it must get the totals of the same
 * orders. resolveModifiers stands apart: it checks a guest's chosen options and either returns all
 * of them or throws.
 */
#include "core/pricing.h"

#include "core/models/tables.h"
#include "core/money.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <stdexcept>

namespace ostrel {

namespace {

constexpr const char* kTooFewOptions = "Choose the required options";
constexpr const char* kTooManyOptions = "Too many options chosen";
constexpr const char* kUnknownOption = "Unknown option";

// numerator / denominator to the nearest whole unit, halves away from zero.
std::int64_t roundedQuotient(std::int64_t numerator, double denominator)
{
    return static_cast<std::int64_t>(std::round(static_cast<double>(numerator) / denominator));
}

// paid adds up the guest's payments even when none of them settled the items, so an open guest can
// still show money paid.
struct GuestTally {
    QString name;
    std::int64_t items = 0;
    std::int64_t paid = 0;
    bool settled = false;
};

} // namespace

Json BillTotals::toJson() const
{
    Json out = Json::object();
    out["itemsTotal"] = itemsTotal;
    out["discount"] = discount;
    out["tip"] = tip;
    out["total"] = total;
    return out;
}

Json GuestShare::toJson() const
{
    Json out = Json::object();
    out["guestNo"] = guestNo;
    out["name"] = utf8(name);
    out["amount"] = amount;
    out["paid"] = paid;
    return out;
}

BillTotals computeTotals(std::int64_t itemsTotal, std::int64_t discount, std::int64_t tip)
{
    // Deriving the stored discount from the floored net keeps the parts adding up: items 1000 with
    // discount 1200 give net 0, discount 1000 and a total equal to the tip.
    const std::int64_t net = std::max<std::int64_t>(itemsTotal - discount, 0);
    const std::int64_t storedTip = std::max<std::int64_t>(tip, 0);
    return {.itemsTotal = itemsTotal, .discount = itemsTotal - net, .tip = storedTip, .total = net + storedTip};
}

std::int64_t billDiscount(std::int64_t itemsTotal, std::int64_t percent, std::int64_t amount)
{
    // The sum saturates so that a huge fixed amount ends at the cap instead of overflowing. Items
    // of 2500 with 10 percent and 100 off give 250 + 100 = 350.
    return std::min(saturatingAdd(percentOf(itemsTotal, percent), amount), itemsTotal);
}

BillTotals totalsForOrders(const std::vector<Order>& orders, std::int64_t discountAmount,
                           std::int64_t discountPercent, std::int64_t tip)
{
    // The typed zero makes accumulate add in 64 bits; a plain 0 would keep the sum in an int.
    const std::int64_t items = std::accumulate(orders.begin(), orders.end(), std::int64_t{0},
                                               [](std::int64_t sum, const Order& o) { return sum + o.total(); });
    return computeTotals(items, billDiscount(items, discountPercent, discountAmount), tip);
}

std::vector<GuestShare> guestShares(const std::vector<Order>& orders, const BillTotals& totals,
                                    const std::vector<Payment>& payments)
{
    // Ordered by guest number, which is the order of the shares.
    std::map<std::int64_t, GuestTally> guests;
    for (const auto& order : orders) {
        const std::int64_t total = order.total();
        // An order worth nothing does not make its guest one of those sharing the bill.
        if (total == 0)
            continue;
        auto& guest = guests[order.guestNo];
        guest.items += total;
        if (!order.guestName.isEmpty())
            guest.name = order.guestName;
    }
    if (guests.size() < 2 || totals.itemsTotal < 1)
        return {};

    for (const auto& payment : payments) {
        if (!payment.guestNo)
            continue;
        // find rather than operator[], so that a payment of a guest without counted orders adds no
        // share.
        const auto it = guests.find(*payment.guestNo);
        if (it == guests.end())
            continue;
        it->second.paid += payment.amount;
        // Ordering more after paying breaks this match and leaves the guest open: 600 settled no
        // longer equals items of 800.
        if (payment.settledItems == it->second.items)
            it->second.settled = true;
    }

    // Someone always carries what is left of the bill.
    if (std::all_of(guests.begin(), guests.end(), [](const auto& g) { return g.second.settled; }))
        guests.rbegin()->second.settled = false;

    // Reads the flags afresh at each call, so after the reset below it returns 0 and the whole
    // total is shared out.
    const auto settledPaid = [&] {
        std::int64_t sum = 0;
        for (const auto& [no, guest] : guests) {
            if (guest.settled)
                sum += guest.paid;
        }
        return sum;
    };
    // A discount given after a guest settled can leave that payment above the bill: split it all again.
    if (settledPaid() > totals.total) {
        for (auto& [no, guest] : guests)
            guest.settled = false;
    }

    std::int64_t openItems = 0;
    std::int64_t openGuests = 0;
    for (const auto& [no, guest] : guests) {
        if (!guest.settled) {
            openItems += guest.items;
            ++openGuests;
        }
    }
    const std::int64_t rest = totals.total - settledPaid();

    std::vector<GuestShare> shares;
    shares.reserve(guests.size());
    std::int64_t remaining = rest;
    for (const auto& [no, guest] : guests) {
        GuestShare share{.guestNo = no, .name = guest.name, .amount = guest.paid, .paid = guest.paid};
        if (!guest.settled) {
            --openGuests;
            // The last open guest takes what remains, so rounding loses nothing: 1000 over three
            // equal guests gives 333, 333 and 334. The cap stops rounded-up halves from
            // overspending: 2 over four equal guests gives 1, 1, 0 and 0. Testing openItems first
            // avoids a division by zero.
            share.amount = openGuests == 0 || openItems < 1
                ? remaining
                : std::min(roundedQuotient(rest * guest.items, static_cast<double>(openItems)), remaining);
            remaining -= share.amount;
        }
        shares.push_back(std::move(share));
    }
    return shares;
}

std::vector<SelectedModifier> resolveModifiers(const std::vector<ModifierGroup>& groups,
                                               const std::vector<std::int64_t>& chosenIds)
{
    // The set drops repeated ids, so an option sent twice counts once, and its order is what
    // std::includes needs below.
    const std::set<std::int64_t> chosen(chosenIds.begin(), chosenIds.end());
    std::set<std::int64_t> known;
    std::vector<SelectedModifier> selected;
    for (const auto& group : groups) {
        std::vector<const ModifierOption*> picked;
        for (const auto& option : group.options) {
            known.insert(option.id);
            if (chosen.contains(option.id))
                picked.push_back(&option);
        }
        const auto count = static_cast<std::int64_t>(picked.size());
        if (count < group.minSelect)
            throw std::invalid_argument(kTooFewOptions);
        if (count > group.maxSelect)
            throw std::invalid_argument(kTooManyOptions);
        for (const auto* option : picked)
            selected.push_back(
                {.groupId = group.id, .optionId = option->id, .name = option->name, .priceDelta = option->priceDelta});
    }
    // Comes after the group checks, so a wrong number of options is reported before an unknown id.
    if (!std::includes(known.begin(), known.end(), chosen.begin(), chosen.end()))
        throw std::invalid_argument(kUnknownOption);
    return selected;
}

} // namespace ostrel
