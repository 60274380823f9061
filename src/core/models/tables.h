#pragma once

#include "core/json.h"
#include "core/models/orders.h"
#include "core/pricing.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

struct DiningTable {
    std::int64_t id = 0;
    // The name guests and staff see.
    QString label;
    int seats = 0;
    // Position among the tables.
    int sort = 0;
    // The table this one is joined to.
    std::optional<std::int64_t> joinedTo;

    [[nodiscard]] Json toJson() const;

    friend bool operator==(const DiningTable&, const DiningTable&) = default;
};

// A party's stay at a table.
struct Visit {
    std::int64_t id = 0;
    std::int64_t tableId = 0;
    QDateTime openedAt;
    // None while the visit is open.
    std::optional<QDateTime> closedAt;
    std::optional<std::int64_t> guests;
    bool billRequested = false;
    std::int64_t tip = 0;
    // Whole per cent of the items.
    std::int64_t discountPercent = 0;
    std::int64_t discountAmount = 0;
    QString discountReason;
    // None until the guests rate the visit.
    std::optional<std::int64_t> rating;
    QString feedback;
    // The tables staff moved the party away from, oldest first.
    std::vector<std::int64_t> movedFrom;
    // The phones that were at the party's table when it moved, named as orders name their phone.
    QStringList phones;

    // Leaves out the discount reason, which stays with staff, and the party's tables and phones,
    // which stay with the host.
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const Visit&, const Visit&) = default;
};

// A request from a table to staff.
struct ServiceRequest {
    std::int64_t id = 0;
    std::int64_t tableId = 0;
    QString tableLabel;
    // "waiter", "bill", "celebration" or one of the restaurant's free-request words.
    QString type;
    QDateTime createdAt;
    std::optional<std::int64_t> visitId;
    // None while the request is open.
    std::optional<QDateTime> handledAt;
    // The guest's words; for a celebration, the JSON text of the cleaned CelebrationRequest.
    QString note;

    [[nodiscard]] Json toJson() const;

    friend bool operator==(const ServiceRequest&, const ServiceRequest&) = default;
};

struct Payment {
    std::int64_t id = 0;
    std::int64_t visitId = 0;
    // "cash", "card" or "qr".
    QString method;
    std::int64_t amount = 0;
    QDateTime createdAt;
    // The staff member who took it.
    std::optional<std::int64_t> staffId;
    // The guest the payment is for, when it is for one guest.
    std::optional<std::int64_t> guestNo;
    // The guest's items total when this payment covered all that was left of the guest's share;
    // bill splitting reads it to recognise a guest who has paid for everything ordered so far.
    std::optional<std::int64_t> settledItems;
    std::optional<QDateTime> voidedAt;
    QString voidReason;
    // The staff member who voided it.
    std::optional<std::int64_t> voidedBy;

    [[nodiscard]] Json toJson() const;
};

// What a table's phones are told about their table.
struct TableState {
    // The phone's own table, labelled with its joined group ("3+4").
    DiningTable table;
    // The group's open visit.
    std::optional<Visit> visit;
    // That visit's orders, oldest first.
    std::vector<Order> orders;
    // The group's requests not yet handled, in ascending id.
    std::vector<ServiceRequest> openRequests;
    BillTotals totals;
    // The visit's payments that are not voided, added up.
    std::int64_t paid = 0;
    // Empty when the bill is not split.
    std::vector<GuestShare> shares;

    [[nodiscard]] Json toJson() const;

    friend bool operator==(const TableState&, const TableState&) = default;
};

// The overall state of a table on the staff screens, the most urgent first.
enum class TableStatus { needsHelp, wantsBill, foodReady, ordered, seated, free };

// The English staff label ("Needs help", ...), for the staff text lookup to translate.
[[nodiscard]] QString tableStatusLabel(TableStatus status);

// A celebration asked for by a table.
struct CelebrationRequest {
    static constexpr qsizetype kMaxNameLength = 30;
    static constexpr qsizetype kMaxNoteLength = 100;

    // "birthday", "anniversary" or "other" once cleaned.
    QString occasion = QStringLiteral("birthday");
    // Whom it is for.
    QString name;
    // Celebrate with the dessert rather than right away.
    bool withDessert = true;
    bool candle = false;
    bool song = false;
    // Tell every table.
    bool announce = false;
    // Free words to staff.
    QString note;

    [[nodiscard]] Json toJson() const;
    // Absent or null keys take the defaults above; a value of the wrong kind throws JsonFormatError.
    [[nodiscard]] static CelebrationRequest fromJson(const Json& value);
    // A stored celebration read back from its JSON text; none when it is not one.
    [[nodiscard]] static std::optional<CelebrationRequest> parse(const QString& text);

    // A known occasion (else "other"), and the name and note trimmed and cut to their limits.
    [[nodiscard]] CelebrationRequest cleaned() const;
};

} // namespace ostrel
