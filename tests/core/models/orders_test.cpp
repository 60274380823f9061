/*
 * Checks how orders and their lines are summed up and written as JSON, and how order requests are
 * read from it. Small builders make lines and orders that set only the members a case needs, and
 * tables of cases then compare an order's status, ready time, total and serving label with
 * hand-worked values. The JSON tests compare whole dumped strings, so key order and the choice
 * between null and a left-out key are part of what they fix. Reading is tested in both directions:
 * input that is filled with defaults, and input that must throw JsonFormatError.
 */
#include "core/models/orders.h"
#include "support/english_text.h"

#include <gtest/gtest.h>

#include <QTime>

namespace ostrel {
namespace {

using S = LineStatus;

using test::en;

// Each time built here shares one date and the local time zone, so comparisons between two of them
// depend on hour and minute alone.
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2024, 3, 31), QTime(hour, minute));
}

// Price, quantity and the other members keep their defaults, since the status and ready time cases
// don't look at them. Leaving out readyAt gives a line with no recorded time, which is a case of
// its own below.
OrderLine line(LineStatus status, std::optional<QDateTime> readyAt = std::nullopt)
{
    return {.status = status, .readyAt = std::move(readyAt)};
}

Order orderOf(std::vector<OrderLine> lines)
{
    return {.lines = std::move(lines)};
}

TEST(LineStatus, NamesAndLabels)
{
    // Each pair is checked both ways, so a name that is written but can't be read back fails here.
    const std::pair<S, const char*> rows[] = {
        {S::pending, "pending"}, {S::accepted, "accepted"}, {S::preparing, "preparing"}, {S::ready, "ready"},
        {S::served, "served"},   {S::rejected, "rejected"}, {S::cancelled, "cancelled"},
    };
    for (const auto& [status, name] : rows) {
        EXPECT_EQ(lineStatusName(status), QLatin1String(name));
        EXPECT_EQ(lineStatusFromName(QLatin1String(name)), status);
    }
    // Lookup is exact: a capital letter, a leading space or an empty name gives no status rather
    // than a near match.
    for (const char* unknown : {"Pending", "", "done", " ready"})
        EXPECT_FALSE(lineStatusFromName(QLatin1String(unknown))) << unknown;
    EXPECT_EQ(lineStatusLabel(S::pending), QStringLiteral("New"));
    EXPECT_EQ(lineStatusLabel(S::cancelled), QStringLiteral("Cancelled"));
}

TEST(Order, StatusIsTheLeastAdvancedLiveLine)
{
    // Live lines rank pending, accepted, preparing, ready, served, and the lowest one decides,
    // wherever it stands in the list. Rejected and cancelled lines count only when no live line is
    // left; then one rejected line is enough to make the order rejected. An order without lines
    // comes out as cancelled.
    struct Case {
        std::vector<S> lines;
        S expected;
    } cases[] = {
        {{S::pending, S::ready}, S::pending},
        {{S::ready, S::pending}, S::pending},
        {{S::ready, S::served}, S::ready},
        {{S::served, S::served}, S::served},
        {{S::accepted, S::cancelled}, S::accepted},
        {{S::rejected, S::preparing}, S::preparing},
        {{S::rejected, S::cancelled}, S::rejected},
        {{S::cancelled, S::rejected}, S::rejected},
        {{S::cancelled}, S::cancelled},
        {{}, S::cancelled},
    };
    for (const auto& c : cases) {
        std::vector<OrderLine> lines;
        for (S s : c.lines)
            lines.push_back(line(s));
        EXPECT_EQ(orderOf(lines).status(), c.expected) << lineStatusName(c.expected).toStdString();
    }
}

TEST(Order, ReadyAtIsTheLatestReadyLine)
{
    const std::optional<QDateTime> none;
    // The order has a ready time only when its status is ready, and then it is the latest time
    // among the ready lines: 12:01 and 12:05 give 12:05. One ready line without a time leaves the
    // whole order without one, because the latest can't be known. Served and cancelled lines are
    // skipped, so a served line at 12:30 doesn't move 12:01.
    struct Case {
        const char* name;
        std::vector<OrderLine> lines;
        std::optional<QDateTime> expected;
    } cases[] = {
        {"latest", {line(S::ready, at(12, 1)), line(S::ready, at(12, 5))}, at(12, 5)},
        {"latest first", {line(S::ready, at(12, 5)), line(S::ready, at(12, 1))}, at(12, 5)},
        {"one without time", {line(S::ready, at(12, 1)), line(S::ready)}, none},
        {"served ignored", {line(S::ready, at(12, 1)), line(S::served, at(12, 30))}, at(12, 1)},
        {"served without time", {line(S::served), line(S::ready, at(12, 1))}, at(12, 1)},
        {"cancelled ignored", {line(S::ready, at(12, 5)), line(S::cancelled, at(12, 9))}, at(12, 5)},
        {"not ready yet", {line(S::ready, at(12, 1)), line(S::pending)}, none},
        {"all served", {line(S::served, at(12, 1))}, none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orderOf(c.lines).readyAt(), c.expected) << c.name;
}

TEST(Order, TotalLeavesOutFreeAndRefusedLines)
{
    // Only the first line adds to the total: 1500 * 2 = 3000. The served line is skipped for its
    // free reason, the other two for their status, although both carry a price and a quantity.
    const Order order = orderOf({
        {.unitPrice = 1500, .qty = 2, .status = S::ready},
        {.unitPrice = 900, .qty = 1, .status = S::served, .freeReason = QStringLiteral("birthday")},
        {.unitPrice = 700, .qty = 3, .status = S::rejected},
        {.unitPrice = 400, .qty = 5, .status = S::cancelled},
    });
    EXPECT_EQ(order.total(), 3000);
    EXPECT_EQ(order.lines[0].total(), 3000);
    // A free line reports zero itself, so its price of 900 stays in unitPrice but never reaches a
    // sum.
    EXPECT_EQ(order.lines[1].total(), 0);
    EXPECT_EQ(orderOf({}).total(), 0);
}

TEST(Order, ServeAtLabel)
{
    // The table id decides and the label only names it. Without an id the order's own table label
    // is used, even if a delivery label is set; with an id but no label the result is "?" instead
    // of the wrong table.
    struct Case {
        std::optional<std::int64_t> deliverTo;
        std::optional<QString> deliverLabel;
        QString expected;
    } cases[] = {
        {std::nullopt, std::nullopt, QStringLiteral("A1")},
        {std::nullopt, QStringLiteral("B7"), QStringLiteral("A1")},
        {7, QStringLiteral("B7"), QStringLiteral("B7")},
        {7, std::nullopt, QStringLiteral("?")},
    };
    for (const auto& c : cases) {
        const Order o{.tableLabel = QStringLiteral("A1"), .deliverToTableId = c.deliverTo,
                      .deliverToLabel = c.deliverLabel};
        EXPECT_EQ(o.serveAtLabel(), c.expected);
    }
}

TEST(Order, ToJsonKeyOrderAndHiddenFreeReason)
{
    // Lines and modifiers are nested here so that one dump covers all three JSON forms. The
    // order's own note is left unset while the line has one, which shows that the two are kept
    // apart.
    const Order order{
        .id = QStringLiteral("gift-1"),
        .visitId = 12,
        .tableId = 3,
        .tableLabel = QStringLiteral("A3"),
        .createdAt = fromMs(1'700'000'000'123),
        .lines = {{
            .id = 40,
            .itemId = 5,
            .name = LText::single(en, QStringLiteral("Tea")),
            .unitPrice = 1700,
            .qty = 1,
            .modifiers = {{.groupId = 3, .optionId = 12, .name = LText::single(en, QStringLiteral("Large")),
                           .priceDelta = 500}},
            .note = QStringLiteral("hot"),
            .status = S::ready,
            .freeReason = QStringLiteral("owner's friend"),
            .readyAt = fromMs(1'700'000'060'000),
        }},
        .source = QStringLiteral("gift"),
        .deliverToTableId = 7,
        .deliverToLabel = QStringLiteral("B7"),
    };
    // The stored reason "owner's friend" is written as "free", so a reader learns that the line
    // costs nothing but not why. Times are written as milliseconds since the epoch, and an unset
    // rejectReason stays in the output as null.
    EXPECT_EQ(order.toJson().dump(),
              R"({"id":"gift-1","visitId":12,"tableId":3,"tableLabel":"A3","createdAt":1700000000123,"lines":[)"
              R"({"id":40,"itemId":5,"name":{"en":"Tea"},"unitPrice":1700,"qty":1,"modifiers":[)"
              R"({"groupId":3,"optionId":12,"name":{"en":"Large"},"priceDelta":500}],"note":"hot","status":"ready",)"
              R"("freeReason":"free","readyAt":1700000060000}],"note":"","source":"gift","rejectReason":null,)"
              R"("deliverToTableId":7,"deliverToLabel":"B7","guestNo":0,"guestName":""})");

    // Without a free reason the key holds null, so "free" appears only for lines that really have
    // one.
    const OrderLine plain{.status = S::pending};
    EXPECT_EQ(plain.toJson().dump(),
              R"({"id":0,"itemId":0,"name":{},"unitPrice":0,"qty":0,"modifiers":[],"note":"","status":"pending",)"
              R"("freeReason":null,"readyAt":null})");
}

TEST(SelectedModifier, FromJson)
{
    // A missing priceDelta reads as 0 and is then written out like a given one.
    const auto m = SelectedModifier::fromJson(Json::parse(R"({"groupId":3,"optionId":12,"name":{"en":"Large"}})"));
    EXPECT_EQ(m.priceDelta, 0);
    EXPECT_EQ(m.toJson().dump(), R"({"groupId":3,"optionId":12,"name":{"en":"Large"},"priceDelta":0})");

    // Numbers are judged by value: 3.0 passes as the integer 3, while 12.5 is refused below. A
    // name that is not an object becomes an empty text instead of failing the read, and a negative
    // priceDelta is kept.
    const auto odd = SelectedModifier::fromJson(Json::parse(R"({"groupId":3.0,"optionId":12,"name":5,"priceDelta":-200})"));
    EXPECT_EQ(odd.groupId, 3);
    EXPECT_TRUE(odd.name.entries().empty());
    EXPECT_EQ(odd.priceDelta, -200);

    // Both ids are required and must be numbers; text holding digits is not converted.
    for (const char* refused : {R"({"optionId":12})", R"({"groupId":"3","optionId":12})",
                                R"({"groupId":3,"optionId":12.5})", R"({"groupId":3,"optionId":12,"priceDelta":"1"})",
                                R"([1])"})
        EXPECT_THROW((void)SelectedModifier::fromJson(Json::parse(refused)), JsonFormatError) << refused;
}

TEST(OrderRequestLine, FromJsonDefaultsAndRefusals)
{
    const auto minimal = OrderRequestLine::fromJson(Json::parse(R"({"itemId":5,"qty":2})"));
    EXPECT_TRUE(minimal.optionIds.empty());
    EXPECT_EQ(minimal.note, QString());
    EXPECT_FALSE(minimal.price);
    // An unset price is left out of the output, unlike the empty optionIds and note, which are
    // still written.
    EXPECT_EQ(minimal.toJson().dump(), R"({"itemId":5,"qty":2,"optionIds":[],"note":""})");

    // Input is already in output form, key order included, so the dump must give back the same
    // text. The Cyrillic note shows that non-ASCII text is not escaped.
    const char* full = R"({"itemId":5,"qty":2,"optionIds":[3,4],"note":"без лука","price":1200})";
    EXPECT_EQ(OrderRequestLine::fromJson(Json::parse(full)).toJson().dump(), full);

    // Optional members may be absent but not mistyped, and one bad entry in optionIds fails the
    // whole line.
    for (const char* refused : {
             R"({"itemId":5,"qty":2,"optionIds":["3"]})",
             R"({"itemId":5,"qty":2,"optionIds":3})",
             R"({"itemId":5})",
             R"({"itemId":5,"qty":"2"})",
             R"({"itemId":5,"qty":2,"note":5})",
             R"({"itemId":5,"qty":2,"price":12.5})",
         })
        EXPECT_THROW((void)OrderRequestLine::fromJson(Json::parse(refused)), JsonFormatError) << refused;
}

TEST(OrderRequest, FromJsonReadsLinesLeniently)
{
    // A "lines" value that is not an array counts as no lines, and nulls count as absent. The last
    // case gives its keys in another order and adds an unknown one: output order is fixed and
    // "extra" is dropped. An absent visitId is left out, not written as null.
    struct Case {
        const char* text;
        const char* json;
    } cases[] = {
        {R"({"id":"r1","lines":{"itemId":5}})", R"({"id":"r1","lines":[],"note":""})"},
        {R"({"id":"r1","lines":"x","note":null,"visitId":null})", R"({"id":"r1","lines":[],"note":""})"},
        {R"({"id":"r1"})", R"({"id":"r1","lines":[],"note":""})"},
        {R"({"visitId":9,"note":"quick","lines":[{"itemId":5,"qty":1}],"id":"r1","extra":1})",
         R"({"id":"r1","lines":[{"itemId":5,"qty":1,"optionIds":[],"note":""}],"note":"quick","visitId":9})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrderRequest::fromJson(Json::parse(c.text)).toJson().dump(), c.json) << c.text;

    // Leniency ends once "lines" is an array: each entry must then be a valid line, so a single
    // null or a missing qty refuses the whole request instead of dropping that line.
    for (const char* refused : {
             R"({"lines":[]})",
             R"({"id":7,"lines":[]})",
             R"({"id":"r1","lines":[5]})",
             R"({"id":"r1","lines":[{"itemId":5,"qty":1},null]})",
             R"({"id":"r1","lines":[{"itemId":5}]})",
             R"({"id":"r1","visitId":"9"})",
             R"("r1")",
         })
        EXPECT_THROW((void)OrderRequest::fromJson(Json::parse(refused)), JsonFormatError) << refused;
}

} // namespace
} // namespace ostrel
