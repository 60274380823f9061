/*
 * Derives an order's status, total and ready time from its lines, and converts orders and order
 * requests to and from JSON. Nothing derived is stored on the order: each call walks the lines
 * again, so changing a line's status is enough to change the order's. Rejected and cancelled lines
 * count for neither the total nor the progress of an order that still has other lines. Requests
 * hold only what the client asked for, while order lines hold the names and prices fixed when
 * ordering.
 */
#include "core/models/orders.h"

#include "core/enum_names.h"

#include <algorithm>
#include <array>

namespace ostrel {

namespace {

// In the order of LineStatus. These names are stored and sent, so changing one would leave
// existing data with a name that is no longer known.
constexpr EnumNames<LineStatus, 7> kLineStatusNames({
    "pending", "accepted", "preparing", "ready", "served", "rejected", "cancelled",
});

constexpr std::array<const char*, 7> kLineStatusLabels{
    "New", "Accepted", "Preparing", "Ready", "Served", "Rejected", "Cancelled",
};

// Served lines still count as live: they are charged for and take part in the order's status.
bool isLive(LineStatus status)
{
    return status != LineStatus::rejected && status != LineStatus::cancelled;
}

} // namespace

QString lineStatusName(LineStatus status)
{
    return kLineStatusNames.name(status);
}

std::optional<LineStatus> lineStatusFromName(QAnyStringView name)
{
    return kLineStatusNames.fromName(name);
}

QString lineStatusLabel(LineStatus status)
{
    // The enum value is the index, so the labels must keep the enum's order; at() throws
    // std::out_of_range for a value past the last label.
    return QString::fromLatin1(kLineStatusLabels.at(static_cast<std::size_t>(status)));
}

Json SelectedModifier::toJson() const
{
    Json out = Json::object();
    out["groupId"] = groupId;
    out["optionId"] = optionId;
    out["name"] = name.toJson();
    out["priceDelta"] = priceDelta;
    return out;
}

SelectedModifier SelectedModifier::fromJson(const Json& value)
{
    const JsonFields f(value, "SelectedModifier");
    return {
        .groupId = f.requiredInteger("groupId"),
        .optionId = f.requiredInteger("optionId"),
        .name = LText::fromJson(f.member("name")),
        .priceDelta = f.integer("priceDelta"),
    };
}

std::int64_t OrderLine::total() const
{
    // Only the presence of a reason is tested, so even an empty one makes the line free.
    if (!isLive(status) || freeReason)
        return 0;
    // unitPrice already includes the chosen options, so adding their priceDelta here would charge
    // them twice. Three units at 12000 give 36000.
    return unitPrice * qty;
}

Json OrderLine::toJson() const
{
    // orderId and servedAt are not written.
    Json out = Json::object();
    out["id"] = id;
    out["itemId"] = itemId;
    out["name"] = name.toJson();
    out["unitPrice"] = unitPrice;
    out["qty"] = qty;
    out["modifiers"] = recordsJson(modifiers);
    out["note"] = utf8(note);
    out["status"] = utf8(lineStatusName(status));
    // Only that the line is free leaves the host, never the reason staff gave.
    out["freeReason"] = freeReason ? Json("free") : Json(nullptr);
    out["readyAt"] = msJson(readyAt);
    return out;
}

LineStatus Order::status() const
{
    std::optional<LineStatus> leastAdvanced;
    bool anyRejected = false;
    for (const auto& line : lines) {
        // std::min relies on the enum running from least to most advanced. Lines that are served,
        // preparing and cancelled give preparing: the cancelled one is skipped and preparing comes
        // before served.
        if (isLive(line.status))
            leastAdvanced = leastAdvanced ? std::min(*leastAdvanced, line.status) : line.status;
        else if (line.status == LineStatus::rejected)
            anyRejected = true;
    }
    if (leastAdvanced)
        return *leastAdvanced;
    // An order without any lines ends up here too and counts as cancelled.
    return anyRejected ? LineStatus::rejected : LineStatus::cancelled;
}

std::int64_t Order::total() const
{
    std::int64_t sum = 0;
    for (const auto& line : lines)
        sum += line.total();
    return sum;
}

std::optional<QDateTime> Order::readyAt() const
{
    // Past this check every live line is ready or served, and at least one is ready.
    if (status() != LineStatus::ready)
        return std::nullopt;
    std::optional<QDateTime> latest;
    for (const auto& line : lines) {
        if (line.status != LineStatus::ready)
            continue;
        // One missing time makes the answer unknown, since that line might have been the last to
        // become ready.
        if (!line.readyAt)
            return std::nullopt;
        // Lines ready at 12:05 and 12:09 give 12:09; a line already served is passed over above.
        if (!latest || *line.readyAt > *latest)
            latest = line.readyAt;
    }
    return latest;
}

QString Order::serveAtLabel() const
{
    // The id decides whether the dishes go elsewhere; the label is only for display, so a missing
    // one shows as "?" instead of naming the ordering table.
    if (!deliverToTableId)
        return tableLabel;
    return deliverToLabel.value_or(QStringLiteral("?"));
}

Json Order::toJson() const
{
    // Status, total and ready time are not written; a receiver has to work them out from the
    // lines.
    Json out = Json::object();
    out["id"] = utf8(id);
    out["visitId"] = visitId;
    out["tableId"] = tableId;
    out["tableLabel"] = utf8(tableLabel);
    out["createdAt"] = msJson(createdAt);
    out["lines"] = recordsJson(lines);
    out["note"] = utf8(note);
    out["source"] = utf8(source);
    out["rejectReason"] = textJson(rejectReason);
    out["deliverToTableId"] = integerJson(deliverToTableId);
    out["deliverToLabel"] = textJson(deliverToLabel);
    out["guestNo"] = guestNo;
    out["guestName"] = utf8(guestName);
    return out;
}

Json OrderRequestLine::toJson() const
{
    Json out = Json::object();
    out["itemId"] = itemId;
    out["qty"] = qty;
    out["optionIds"] = optionIds;
    out["note"] = utf8(note);
    // The key is left out when no price was given, so that a missing price stays distinct from a
    // price of 0.
    if (price)
        out["price"] = *price;
    return out;
}

OrderRequestLine OrderRequestLine::fromJson(const Json& value)
{
    const JsonFields f(value, "OrderRequestLine");
    return {
        .itemId = f.requiredInteger("itemId"),
        .qty = f.requiredInteger("qty"),
        .optionIds = f.integerList("optionIds"),
        .note = f.text("note"),
        .price = f.optInteger("price"),
    };
}

Json OrderRequest::toJson() const
{
    Json out = Json::object();
    out["id"] = utf8(id);
    out["lines"] = recordsJson(lines);
    out["note"] = utf8(note);
    if (visitId)
        out["visitId"] = *visitId;
    return out;
}

OrderRequest OrderRequest::fromJson(const Json& value)
{
    const JsonFields f(value, "OrderRequest");
    // The id is required because it becomes the order's id; a missing visitId stays empty and is
    // left for the caller to judge.
    return {
        .id = f.requiredText("id"),
        .lines = f.recordList("lines", &OrderRequestLine::fromJson),
        .note = f.text("note"),
        .visitId = f.optInteger("visitId"),
    };
}

} // namespace ostrel
