/*
 * Checks who may replace the printer settings, by calling savePrintSettings as different staff
 * members and reading the settings back through the service.
 */
#include "host/printing/printer_changes.h"

#include "core/refused_action.h"
#include "support/refusal.h"

#include "print_fixture.h"

namespace ostrel {
namespace {

using test::runTask;

class PrinterChangesTest : public test::PrintFixture {};

TEST_F(PrinterChangesTest, OnlyOwnersAndManagersChangeThePrinters)
{
    setUp(KitchenPrintTrigger::onAccept, {kitchen});
    const auto manager = addStaff("manager", true);
    const auto waiter = addStaff("waiter", true);
    // The manager role with a false flag is refused just like the waiter.
    const auto retired = addStaff("manager", false);
    const PrintSettings both{{kitchen, bar}, KitchenPrintTrigger::manual, QStringLiteral("en")};

    for (const std::int64_t actor : {waiter, retired})
        EXPECT_EQ(test::refusal<RefusedAction>([&] { runTask(savePrintSettings(db, *service, both, actor)); }),
                  kPrintersNeedManager);
    // A refused save must leave the list from setUp untouched, not just report the refusal.
    EXPECT_EQ(runTask(service->settings()).printers, std::vector<PrinterConfig>{kitchen});

    runTask(savePrintSettings(db, *service, both, manager));
    EXPECT_EQ(runTask(service->settings()), both);
}

} // namespace
} // namespace ostrel
