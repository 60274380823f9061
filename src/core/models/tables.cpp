/*
 * Turns tables, visits, service requests, payments and the combined table state into JSON, and
 * handles celebration requests in both directions. TableState nests the other records by calling
 * their toJson. A celebration is read with fromJson, tidied by cleaned and written as JSON text
 * into a service request's note, from which parse later recovers it.
 */
#include "core/models/tables.h"

#include "core/guest_text.h"

#include <algorithm>
#include <array>

namespace ostrel {

namespace {

// Indexed by the numeric value of TableStatus, so the order here must follow the enum: needsHelp
// is 0 and gives "Needs help", free is 5 and gives "Free".
constexpr std::array<const char*, 6> kTableStatusLabels{
    "Needs help", "Wants bill", "Food ready", "Ordered", "Seated", "Free",
};

const QString kOtherOccasion = QStringLiteral("other");

// The comparison is exact, so "Birthday" with a capital is not known and cleaned turns it into
// "other".
bool isKnownOccasion(const QString& occasion)
{
    static const std::array<QString, 3> known{QStringLiteral("birthday"), QStringLiteral("anniversary"),
                                              kOtherOccasion};
    return std::find(known.begin(), known.end(), occasion) != known.end();
}

} // namespace

Json DiningTable::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["label"] = utf8(label);
    out["seats"] = seats;
    out["sort"] = sort;
    out["joinedTo"] = integerJson(joinedTo);
    return out;
}

Json Visit::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["tableId"] = tableId;
    out["openedAt"] = msJson(openedAt);
    out["closedAt"] = msJson(closedAt);
    out["guests"] = integerJson(guests);
    out["billRequested"] = billRequested;
    out["tip"] = tip;
    out["discountPercent"] = discountPercent;
    out["discountAmount"] = discountAmount;
    out["rating"] = integerJson(rating);
    out["feedback"] = utf8(feedback);
    return out;
}

Json ServiceRequest::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["tableId"] = tableId;
    out["tableLabel"] = utf8(tableLabel);
    out["type"] = utf8(type);
    out["createdAt"] = msJson(createdAt);
    out["visitId"] = integerJson(visitId);
    out["handledAt"] = msJson(handledAt);
    out["note"] = utf8(note);
    return out;
}

// The staff member who took the payment is not part of the output, though the one who voided it
// is. Voided payments are written like others and differ by voidedAt.
Json Payment::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["visitId"] = visitId;
    out["method"] = utf8(method);
    out["amount"] = amount;
    out["createdAt"] = msJson(createdAt);
    out["guestNo"] = integerJson(guestNo);
    out["settledItems"] = integerJson(settledItems);
    out["voidedAt"] = msJson(voidedAt);
    out["voidReason"] = utf8(voidReason);
    out["voidedBy"] = integerJson(voidedBy);
    return out;
}

Json TableState::toJson() const
{
    Json out = Json::object();
    out["table"] = table.toJson();
    // The key is present even without an open visit, with an explicit null, so readers can tell
    // "no visit" from a missing field.
    out["visit"] = visit ? visit->toJson() : Json(nullptr);
    out["orders"] = recordsJson(orders);
    out["openRequests"] = recordsJson(openRequests);
    out["totals"] = totals.toJson();
    out["paid"] = paid;
    out["shares"] = recordsJson(shares);
    return out;
}

QString tableStatusLabel(TableStatus status)
{
    // The bounds-checked at() throws for a value outside the enum instead of reading past the
    // labels.
    return QString::fromLatin1(kTableStatusLabels.at(static_cast<std::size_t>(status)));
}

Json CelebrationRequest::toJson() const
{
    Json out = Json::object();
    out["occasion"] = utf8(occasion);
    out["name"] = utf8(name);
    out["withDessert"] = withDessert;
    out["candle"] = candle;
    out["song"] = song;
    out["announce"] = announce;
    out["note"] = utf8(note);
    return out;
}

CelebrationRequest CelebrationRequest::fromJson(const Json& value)
{
    const JsonFields f(value, "CelebrationRequest");
    // A default-built request supplies the fallbacks, so they are set only in the struct. An empty
    // object therefore becomes a birthday celebrated with dessert, without candle, song or
    // announcement.
    const CelebrationRequest defaults;
    return {
        .occasion = f.text("occasion", defaults.occasion),
        .name = f.text("name"),
        .withDessert = f.boolean("withDessert", defaults.withDessert),
        .candle = f.boolean("candle"),
        .song = f.boolean("song"),
        .announce = f.boolean("announce"),
        .note = f.text("note"),
    };
}

// Only JsonFormatError becomes an empty result; any other exception reaches the caller. The text
// is not cleaned again here, since cleaning belongs before storing.
std::optional<CelebrationRequest> CelebrationRequest::parse(const QString& text)
{
    try {
        return fromJson(parseJson(utf8(text)));
    } catch (const JsonFormatError&) {
        // The screens show such a request as a celebration without details.
        return std::nullopt;
    }
}

// Works on a copy and leaves the four switches as they are. A missing occasion has already become
// "birthday" in fromJson, but one that is present and unknown, such as "wedding" or an empty text,
// becomes "other" here.
CelebrationRequest CelebrationRequest::cleaned() const
{
    CelebrationRequest out = *this;
    if (!isKnownOccasion(occasion))
        out.occasion = kOtherOccasion;
    out.name = cleanGuestText(name, kMaxNameLength);
    out.note = cleanGuestText(note, kMaxNoteLength);
    return out;
}

} // namespace ostrel
