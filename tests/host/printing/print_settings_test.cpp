/*
 * Covers how printer settings are read from stored JSON text and written back. Raw text goes
 * through PrintSettings::parse and the result is compared with hand-built values, which separates
 * three outcomes: a gap takes its default, a value of the wrong type throws, and a full set of
 * values survives the round trip unchanged. A last case checks the ids made for new printers.
 */
#include "host/printing/print_settings.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// The fallback language is fixed at "mn", so a case that gets "mn" back without storing it has
// seen the fallback.
PrintSettings parsed(const char* stored)
{
    return PrintSettings::parse(QString::fromUtf8(stored), QStringLiteral("mn"));
}

TEST(PrintSettings, NothingStoredMeansNoPrintersOnAcceptAndTheDefaultLanguage)
{
    const PrintSettings none = PrintSettings::parse(std::nullopt, QStringLiteral("ko"));
    EXPECT_TRUE(none.printers.empty());
    EXPECT_EQ(none.trigger, KitchenPrintTrigger::onAccept);
    EXPECT_EQ(none.language, "ko");
    EXPECT_FALSE(none.billPrinter());
    EXPECT_FALSE(none.hasKitchenPrinter());
}

TEST(PrintSettings, MissingAndNullKeysTakeTheirDefaults)
{
    // A null port becomes 9100 and the unknown trigger word "later" becomes onAccept, but an empty
    // language is kept as stored. The fallback language applies when the key is missing.
    const PrintSettings s = parsed(R"({"printers":[{"id":"a","port":null}],"trigger":"later","language":""})");
    EXPECT_EQ(s.printers, (std::vector<PrinterConfig>{PrinterConfig{.id = QStringLiteral("a")}}));
    EXPECT_EQ(s.printers[0].toJson().dump(),
              R"({"id":"a","name":"","address":"","port":9100,"paperMm":80,"kitchenTickets":true,"categoryIds":[],"bills":false})");
    EXPECT_EQ(s.trigger, KitchenPrintTrigger::onAccept);
    EXPECT_EQ(s.language, "");
    EXPECT_EQ(parsed(R"({"trigger":"manual"})").language, "mn");
}

TEST(PrintSettings, AValueOfTheWrongShapeCannotBeRead)
{
    // An id has no default, so a missing, null or numeric one throws. A null port is accepted
    // above, yet the string "9100" is not converted.
    for (const char* bad : {R"([])", R"({"printers":[{"name":"no id"}]})", R"({"printers":[{"id":null}]})",
                            R"({"printers":[{"id":7}]})", R"({"printers":[{"id":"a","port":"9100"}]})",
                            R"({"printers":[{"id":"a","categoryIds":["1"]}]})", R"({"trigger":1})", R"({"printers":{}})", "not json"})
        EXPECT_THROW(parsed(bad), JsonFormatError) << bad;
}

TEST(PrintSettings, WritesEveryKeyInOrderAndReadsBackEqual)
{
    const PrintSettings s{{PrinterConfig{QStringLiteral("k"), QStringLiteral("Kitchen"), QStringLiteral("10.0.0.5"), 9100, 58,
                                         true, {3, 4}, false},
                           PrinterConfig{QStringLiteral("b1"), QStringLiteral("Till"), QStringLiteral("10.0.0.6"), 9101, 80,
                                         false, {}, true},
                           PrinterConfig{QStringLiteral("b2"), QStringLiteral("Office"), {}, 9100, 80, false, {}, true}},
                          KitchenPrintTrigger::onArrival,
                          QStringLiteral("en")};
    const std::string text = dumpJson(s.toJson());
    EXPECT_TRUE(text.starts_with(
        R"({"printers":[{"id":"k","name":"Kitchen","address":"10.0.0.5","port":9100,"paperMm":58,"kitchenTickets":true,"categoryIds":[3,4],"bills":false},)"))
        << text;
    EXPECT_NE(text.find(R"(],"trigger":"onArrival","language":"en"})"), std::string::npos);
    EXPECT_EQ(PrintSettings::parse(fromUtf8(text), QStringLiteral("mn")), s);
    // Both b1 and b2 print bills; the first in list order is chosen.
    EXPECT_EQ(s.billPrinter()->id, "b1");
    EXPECT_EQ(s.printers[0].widthDots(), 384);
    EXPECT_EQ(s.printers[1].widthDots(), 576);
    EXPECT_EQ(s.printers[1].key(), "10.0.0.6:9101");
}

TEST(PrinterConfig, NewIdsAreMicrosecondsInBase36)
{
    // The clock is cut to whole milliseconds before scaling, so an id made within the same
    // millisecond can't fall below it.
    const qint64 before = QDateTime::currentMSecsSinceEpoch() * 1000;
    const QString id = PrinterConfig::newId();
    bool ok = false;
    const qint64 micros = id.toLongLong(&ok, 36);
    ASSERT_TRUE(ok) << id.toStdString();
    // toLongLong also accepts capital letters, so the parse above doesn't prove the id is lower
    // case.
    EXPECT_EQ(id, id.toLower());
    EXPECT_GE(micros, before);
    EXPECT_LT(micros, before + 60'000'000);
}

} // namespace
} // namespace ostrel
