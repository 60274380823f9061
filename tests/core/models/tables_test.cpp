/*
 * Checks the JSON written for tables, visits, service requests, payments and the combined table
 * state, and the reading and cleaning of celebration requests. The single records are compared as
 * full text, and the table state is then checked against the forms of its parts. A celebration
 * request goes through separate steps: fromJson checks kinds and fills defaults, cleaned limits
 * the content, and parse turns stored text back into a request or gives nothing.
 */
#include "core/models/tables.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

using Status = TableStatus;

// Joins the keys in the order they are written, each followed by a comma, so a test can check
// order and completeness without spelling out the values.
std::string keysOf(const Json& object)
{
    std::string keys;
    for (const auto& [key, value] : object.items())
        keys += key + ",";
    return keys;
}

TEST(DiningTable, ToJson)
{
    EXPECT_EQ((DiningTable{.id = 4, .label = QStringLiteral("Терраса 4"), .seats = 6, .sort = 2}.toJson().dump()),
              R"({"id":4,"label":"Терраса 4","seats":6,"sort":2,"joinedTo":null})");
    // An unset joinedTo is written as null, a set one as the plain table id.
    EXPECT_EQ((DiningTable{.id = 4, .joinedTo = 3}.toJson()["joinedTo"]), 3);
}

TEST(Visit, ToJsonLeavesOutTheDiscountReason)
{
    // The reason is set on purpose although the dump must not show it. Unset closedAt, guests and
    // rating stay visible as null, while tip and the discounts are plain numbers that start at 0.
    const Visit open{.id = 7, .tableId = 3, .openedAt = fromMs(1'700'000'000'123), .discountReason = QStringLiteral("Regular")};
    EXPECT_EQ(open.toJson().dump(),
              R"({"id":7,"tableId":3,"openedAt":1700000000123,"closedAt":null,"guests":null,"billRequested":false,)"
              R"("tip":0,"discountPercent":0,"discountAmount":0,"rating":null,"feedback":""})");

    const Visit closed{
        .id = 7,
        .tableId = 3,
        .openedAt = fromMs(1000),
        .closedAt = fromMs(2000),
        .guests = 4,
        .billRequested = true,
        .tip = 500,
        .discountPercent = 10,
        .discountAmount = 300,
        .discountReason = QStringLiteral("Late food"),
        .rating = 5,
        .feedback = QStringLiteral("Great"),
    };
    const Json json = closed.toJson();
    // Holds for a closed visit too: percent and amount are written, the reason behind them is not.
    EXPECT_FALSE(json.contains("discountReason"));
    EXPECT_EQ(json.dump(),
              R"({"id":7,"tableId":3,"openedAt":1000,"closedAt":2000,"guests":4,"billRequested":true,"tip":500,)"
              R"("discountPercent":10,"discountAmount":300,"rating":5,"feedback":"Great"})");
}

TEST(ServiceRequest, ToJson)
{
    const ServiceRequest request{
        .id = 11,
        .tableId = 3,
        .tableLabel = QStringLiteral("3+4"),
        .type = QStringLiteral("water"),
        .createdAt = fromMs(5000),
        .note = QStringLiteral("Sparkling"),
    };
    EXPECT_EQ(request.toJson().dump(),
              R"({"id":11,"tableId":3,"tableLabel":"3+4","type":"water","createdAt":5000,"visitId":null,)"
              R"("handledAt":null,"note":"Sparkling"})");

    // Works on a copy, so the two optional members are the only difference from the request dumped
    // above.
    ServiceRequest handled = request;
    handled.visitId = 7;
    handled.handledAt = fromMs(6000);
    EXPECT_EQ(handled.toJson()["visitId"], 7);
    EXPECT_EQ(handled.toJson()["handledAt"], 6000);
}

TEST(Payment, ToJson)
{
    // An unpaid-back, single payment: guestNo and settledItems are null rather than 0, which keeps
    // "not given" apart from a real number.
    const Payment payment{
        .id = 2,
        .visitId = 7,
        .method = QStringLiteral("card"),
        .amount = 4400,
        .createdAt = fromMs(9000),
    };
    EXPECT_EQ(payment.toJson().dump(),
              R"({"id":2,"visitId":7,"method":"card","amount":4400,"createdAt":9000,"guestNo":null,)"
              R"("settledItems":null,"voidedAt":null,"voidReason":"","voidedBy":null})");

    // Voiding only adds its three members; the amount of 4400 is still written unchanged, so a
    // reader has to look at voidedAt before counting it.
    Payment voided = payment;
    voided.guestNo = 1;
    voided.settledItems = 4000;
    voided.voidedAt = fromMs(9500);
    voided.voidReason = QStringLiteral("Wrong card");
    voided.voidedBy = 3;
    EXPECT_EQ(voided.toJson().dump(),
              R"({"id":2,"visitId":7,"method":"card","amount":4400,"createdAt":9000,"guestNo":1,)"
              R"("settledItems":4000,"voidedAt":9500,"voidReason":"Wrong card","voidedBy":3})");
}

TEST(TableState, ToJsonOfATableWithoutVisit)
{
    // A table without a visit still writes each key, with null for the visit, empty lists and zero
    // totals, so readers needn't test for missing keys.
    const TableState state{.table = {.id = 3, .label = QStringLiteral("3+4"), .seats = 4}};
    EXPECT_EQ(state.toJson().dump(),
              R"({"table":{"id":3,"label":"3+4","seats":4,"sort":0,"joinedTo":null},"visit":null,"orders":[],)"
              R"("openRequests":[],"totals":{"itemsTotal":0,"discount":0,"tip":0,"total":0},"paid":0,"shares":[]})");
}

TEST(TableState, ToJsonWritesEveryPartByItsOwnForm)
{
    // Totals are 4000 - 400 + 0 = 3600, and the one guest's share carries that full sum with 1000
    // of it paid. The share and paid values are set by hand here; writing the state doesn't work
    // them out.
    const TableState state{
        .table = {.id = 3, .label = QStringLiteral("3")},
        .visit = Visit{.id = 7, .tableId = 3, .openedAt = fromMs(1000)},
        .orders = {{.id = QStringLiteral("o1"), .visitId = 7, .createdAt = fromMs(2000), .guestNo = 1}},
        .openRequests = {{.id = 11, .type = QStringLiteral("bill"), .createdAt = fromMs(3000)}},
        .totals = computeTotals(4000, 400, 0),
        .paid = 1000,
        .shares = {{.guestNo = 1, .amount = 3600, .paid = 1000}},
    };
    const Json json = state.toJson();
    EXPECT_EQ(keysOf(json), "table,visit,orders,openRequests,totals,paid,shares,");
    // The parts are compared with their own toJson, so a change to one part's form needs no change
    // here, while a second, differing form inside the table state would fail.
    EXPECT_EQ(json["visit"], state.visit->toJson());
    EXPECT_EQ(json["orders"], Json::array({state.orders[0].toJson()}));
    EXPECT_EQ(json["openRequests"], Json::array({state.openRequests[0].toJson()}));
    EXPECT_EQ(json["totals"].dump(), R"({"itemsTotal":4000,"discount":400,"tip":0,"total":3600})");
    EXPECT_EQ(json["paid"], 1000);
    EXPECT_EQ(json["shares"].dump(), R"([{"guestNo":1,"name":"","amount":3600,"paid":1000}])");
}

TEST(TableStatus, OrderAndLabels)
{
    const std::pair<Status, const char*> rows[] = {
        {Status::needsHelp, "Needs help"}, {Status::wantsBill, "Wants bill"}, {Status::foodReady, "Food ready"},
        {Status::ordered, "Ordered"},      {Status::seated, "Seated"},        {Status::free, "Free"},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // The numeric order is part of the contract: needsHelp is 0 and free is 5, from most to
        // least urgent. Inserting or moving a status shifts these numbers and fails here.
        EXPECT_EQ(static_cast<std::size_t>(rows[i].first), i);
        EXPECT_EQ(tableStatusLabel(rows[i].first), QLatin1String(rows[i].second));
    }
}

TEST(CelebrationRequest, FromJsonDefaultsAndRoundTrip)
{
    // Withholding nothing but the keys gives a birthday with dessert; the other extras are off
    // until asked for.
    const char* defaults = R"({"occasion":"birthday","name":"","withDessert":true,"candle":false,"song":false,)"
                           R"("announce":false,"note":""})";
    // Absent and null members must lead to the same defaults, and unknown keys are ignored.
    EXPECT_EQ(CelebrationRequest::fromJson(Json::object()).toJson().dump(), defaults);
    EXPECT_EQ(CelebrationRequest::fromJson(Json::parse(R"({"occasion":null,"withDessert":null,"extra":1})"))
                  .toJson()
                  .dump(),
              defaults);

    // Each member differs from its default, so one that isn't read would show up in the dump.
    const char* full = R"({"occasion":"anniversary","name":"Saraa","withDessert":false,"candle":true,"song":true,)"
                       R"("announce":true,"note":"At eight"})";
    EXPECT_EQ(CelebrationRequest::fromJson(Json::parse(full)).toJson().dump(), full);
}

TEST(CelebrationRequest, FromJsonRefusesMistypedMembers)
{
    // Flags must be real booleans, so 1 and "yes" are refused, and the request itself must be an
    // object.
    for (const char* refused : {
             R"({"name":5})",
             R"({"candle":"yes"})",
             R"({"withDessert":1})",
             R"({"occasion":["birthday"]})",
             R"({"note":{}})",
             R"([])",
         })
        EXPECT_THROW((void)CelebrationRequest::fromJson(Json::parse(refused)), JsonFormatError) << refused;
}

TEST(CelebrationRequest, CleanedKeepsOnlyKnownOccasions)
{
    // Occasions are matched exactly, without trimming or changing case: " birthday" and "Birthday"
    // both end up as "other", as does an empty one.
    const std::pair<const char*, const char*> rows[] = {
        {"birthday", "birthday"}, {"anniversary", "anniversary"}, {"other", "other"},
        {"wedding", "other"},     {"Birthday", "other"},          {"", "other"},
        {" birthday", "other"},
    };
    for (const auto& [given, expected] : rows) {
        CelebrationRequest request;
        request.occasion = QLatin1String(given);
        EXPECT_EQ(request.cleaned().occasion, QLatin1String(expected)) << given;
    }
}

TEST(CelebrationRequest, CleanedTrimsAndCutsNameAndNote)
{
    const QString forty = QString(40, QLatin1Char('a'));
    const QString hundred = QString(100, QLatin1Char('n'));
    // Trimming has to come before cutting. The name has two leading spaces and 40 letters: cutting
    // to 30 first would leave only 28 letters. In the same way the line break before the note
    // would cost it its last letter.
    CelebrationRequest request{
        .name = QStringLiteral("  ") + forty + QStringLiteral(" \t"),
        .withDessert = false,
        .candle = true,
        .announce = true,
        .note = QStringLiteral("\n") + hundred + QStringLiteral("  "),
    };
    const CelebrationRequest clean = request.cleaned();
    EXPECT_EQ(clean.name, QString(30, QLatin1Char('a')));
    EXPECT_EQ(clean.note, hundred);
    EXPECT_FALSE(clean.withDessert);
    EXPECT_TRUE(clean.candle);
    EXPECT_FALSE(clean.song);
    EXPECT_TRUE(clean.announce);

    // One character over the limit: 101 become 100.
    request.note = hundred + QStringLiteral("x");
    EXPECT_EQ(request.cleaned().note, hundred);
    // A cut never leaves half of a character that needs two UTF-16 units.
    request.name = QString(29, QLatin1Char('a')) + QStringLiteral("\U0001F382");
    EXPECT_EQ(request.cleaned().name, QString(29, QLatin1Char('a')));
}

TEST(CelebrationRequest, ParseReadsStoredTextAndNeverFails)
{
    // Takes the full path of a stored request: to JSON, to text, and back through parse, with a
    // Cyrillic name to cover the change between UTF-8 and QString.
    const CelebrationRequest stored{.occasion = QStringLiteral("other"), .name = QStringLiteral("Бат"), .song = true};
    const auto back = CelebrationRequest::parse(QString::fromStdString(dumpJson(stored.toJson())));
    // Stops the test if parsing gave nothing, because the next line reads through the optional.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toJson(), stored.toJson());

    // Covers text that isn't JSON, JSON that isn't an object, an object with a mistyped member and
    // one that is cut short. Where fromJson would throw, parse gives an empty optional, so callers
    // can handle plain notes without catching anything.
    for (const char* notOne : {"", "happy birthday", "[]", R"(["birthday"])", "42", "null", R"({"candle":"yes"})",
                               R"({"name":1)"})
        EXPECT_FALSE(CelebrationRequest::parse(QString::fromUtf8(notOne))) << notOne;
}

} // namespace
} // namespace ostrel
