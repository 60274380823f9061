// What a printer's line says, the printer dialog's check and the table cards' names and links.
#include "host/services/guests/guest_service.h"
#include "host/texts/host_texts.h"
#include "host/ui/printers/printer_rules.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

// These tests pin down the pure rules behind the printers' screens: what a printer's line says,
// which typed values become a printer, and how table cards get their address, link and file name.
// The fixture holds a small menu and a fixed staff language, so that expected texts can be
// compared literally. Most tests walk a table of cases through one function and print the failing
// input with the mismatch.
class PrinterRules : public ::testing::Test {
protected:
    PrinterRules() { setCurrentStaffLanguage(QStringLiteral("en")); }
    ~PrinterRules() override { setCurrentStaffLanguage(saved); }

    // Initialised before the constructor body runs, so it holds the language from before the
    // switch to English; the destructor puts it back for later tests in the same process.
    QString saved = currentStaffLanguage();
    // Only ids 1 and 2 exist here, so the cases below use 9 for a category that has left the menu.
    std::vector<MenuCategory> menu{{.id = 1, .name = LText::single(QStringLiteral("en"), QStringLiteral("Drinks"))},
                                   {.id = 2, .name = LText::single(QStringLiteral("en"), QStringLiteral("Desserts"))}};
};

TEST_F(PrinterRules, TheLineSaysWhatReallyPrints)
{
    struct Case {
        const char* what;
        bool kitchen;
        std::vector<std::int64_t> categories;
        bool bills;
        const char* jobs;
    };
    // Chosen ids act as a filter over the menu: {2, 1} still prints Drinks first, and the unknown
    // 9 in {2, 9} is dropped. When no chosen id remains, the text must not fall back to "all
    // kitchen tickets", which is reserved for an empty choice.
    const Case cases[] = {
        {"nothing set", false, {}, false, "prints nothing"},
        {"both, no category chosen", true, {}, true, "all kitchen tickets, bills"},
        {"categories in the menu's order", true, {2, 1}, false, "tickets: Drinks, Desserts"},
        {"one category left the menu", true, {2, 9}, false, "tickets: Desserts"},
        {"every category left the menu", true, {9}, false, "no kitchen tickets (its categories left the menu)"},
        {"every category left, bills stay", true, {9}, true, "no kitchen tickets (its categories left the menu), bills"},
        {"categories kept while kitchen tickets are off", false, {1}, true, "bills"},
    };
    for (const Case& c : cases) {
        const PrinterConfig printer{.id = "p", .name = "P", .address = "10.0.0.1", .kitchenTickets = c.kitchen,
                                    .categoryIds = c.categories, .bills = c.bills};
        EXPECT_EQ(printerJobs(printer, menu, QStringLiteral("en")), QString::fromUtf8(c.jobs)) << c.what;
    }
}

TEST_F(PrinterRules, ANewPrinterSavedWithAnAddressReadsAsTheExample)
{
    // Neither tickets, bills nor paper width is given, so the expected line also fixes the
    // defaults: 80 mm, all kitchen tickets, no bills. The outer spaces of name and address are
    // trimmed.
    const auto printer = typedPrinter({.id = "x", .name = " Kitchen ", .address = "192.168.1.50 ", .port = "9100"});
    ASSERT_TRUE(printer);
    EXPECT_EQ(printer->name, "Kitchen");
    EXPECT_EQ(printerLine(*printer, menu, QStringLiteral("en")), QStringLiteral("192.168.1.50:9100 · 80 mm · all kitchen tickets"));
}

TEST_F(PrinterRules, ThePrinterDialogNeedsANameAnAddressAndAPortFrom1To65535)
{
    struct Case {
        const char* name;
        const char* address;
        const char* port;
        // Empty means the dialog's input is refused and no printer results.
        std::optional<int> saved;
    };
    // Both ends of the port range are tried with their neighbours: 1 and 65535 pass, 0 and 65536
    // fail. Spaces are dropped even inside the number, so " 91 00 " gives 9100, while a name or
    // address of spaces alone counts as missing.
    const Case cases[] = {
        {"Bar", "10.0.0.2", "9100", 9100}, {"Bar", "10.0.0.2", "1", 1},         {"Bar", "10.0.0.2", "65535", 65535},
        {"Bar", "10.0.0.2", " 91 00 ", 9100}, {"Bar", "10.0.0.2", "0", {}},     {"Bar", "10.0.0.2", "65536", {}},
        {"Bar", "10.0.0.2", "", {}},        {"Bar", "10.0.0.2", "91a", {}},    {" ", "10.0.0.2", "9100", {}},
        {"Bar", "  ", "9100", {}},          {"Bar", "printer.local", "9100", 9100},
    };
    for (const Case& c : cases) {
        // The ids are given out of order on purpose, to show that they are stored sorted.
        const auto printer = typedPrinter({.id = "x", .name = c.name, .address = c.address, .port = c.port,
                                           .categoryIds = {3, 1}});
        EXPECT_EQ(printer ? std::optional(printer->port) : std::nullopt, c.saved) << c.port << " " << c.name << c.address;
        if (printer) {
            EXPECT_EQ(printer->categoryIds, (std::vector<std::int64_t>{1, 3})) << "ascending";
        }
    }
}

TEST_F(PrinterRules, CardsOpenTheStoredAddressElseTheFirstLocalElseLocalhost)
{
    const QStringList local{QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.3")};
    // The stored address wins although it isn't among the local ones.
    EXPECT_EQ(cardAddress(QStringLiteral("192.168.1.9"), local), "192.168.1.9");
    EXPECT_EQ(cardAddress({}, local), "192.168.1.20");
    EXPECT_EQ(cardAddress({}, {}), "localhost");
    EXPECT_EQ(GuestService::menuLink(QStringLiteral("192.168.1.20"), 8080, QStringLiteral("abcdefghjk")),
              "http://192.168.1.20:8080/t/abcdefghjk");
    // Port 80 is the default for http, so the link leaves it out.
    EXPECT_EQ(GuestService::menuLink(QStringLiteral("192.168.1.20"), 80, QStringLiteral("abcdefghjk")),
              "http://192.168.1.20/t/abcdefghjk");
}

TEST_F(PrinterRules, CardsOfALoopbackAddressOpenOnlyOnThisComputer)
{
    for (const char* here : {"localhost", "LocalHost", "127.0.0.1", "127.3.2.1", "::1"})
        EXPECT_TRUE(opensOnlyHere(QString::fromLatin1(here))) << here;
    for (const char* network : {"192.168.1.20", "10.0.0.127", "cafe.local"})
        EXPECT_FALSE(opensOnlyHere(QString::fromLatin1(network))) << network;
}

TEST_F(PrinterRules, CardFileNamesAreSafeAndUniqueInAnyLetterCase)
{
    EXPECT_EQ(tableDisplayName(QStringLiteral("12"), QStringLiteral("Terrace")), "12 · Terrace");
    EXPECT_EQ(tableDisplayName(QStringLiteral("12"), {}), "12");
    // Ids 2, 3 and 5 differ at most in letter case, which would collide on a case-insensitive file
    // system: the first keeps the plain name, the later ones get their id appended. In the name of
    // id 4, each run of unsuitable characters and spaces becomes one underscore.
    const QStringList names = cardFileNames({{1, QStringLiteral("12 · Terrace")},
                                             {2, QStringLiteral("A")},
                                             {3, QStringLiteral("a")},
                                             {4, QStringLiteral("a/b:c*?\"<>|  d\\e")},
                                             {5, QStringLiteral("A")}});
    EXPECT_EQ(names, (QStringList{"table-12_Terrace.png", "table-A.png", "table-a-3.png", "table-a_b_c_d_e.png", "table-A-5.png"}));
}

} // namespace
} // namespace ostrel
