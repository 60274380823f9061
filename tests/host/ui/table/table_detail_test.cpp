// The table detail and its bill panel against a real host on a real file: seating, clearing,
// joining, moving and separating tables, the bill's rows and the three questions before closing.
#include "dialog_window.h"
#include "host/ui/bill/payment_dialog_model.h"
#include "host/ui/kit/list_steps.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/kit/still_press.h"
#include "host/ui/root/host_fixture.h"
#include "host/ui/table/bill_panel_model.h"
#include "host/ui/table/table_detail_model.h"
#include "host/ui/table/table_detail_rules.h"
#include "host/ui/root/open_order_book.h"
#include "host/printing/printer_changes.h"
#include "host/printing/test_printer.h"
#include "host/texts/staff_languages.h"
#include "sample_tables.h"
#include "slow_double_click.h"
#include "support/screen_shots.h"
#include "support/shown_cards.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace ostrel {
namespace {

using test::runTask;

// Drives the table detail, the bill panel and their dialogs against a running host with a data
// file. The tests on this fixture work on the models: they start a task that opens a dialog,
// answer the dialog, then run the task to its end. The later fixtures build the QML and send keys,
// wheel turns and mouse clicks to a window. Changes made through the host's services reach models
// and screens some time later, so the tests wait for the expected state before they compare or
// click.
class TableDetail : public test::HostFixture {
protected:
    test::DialogWindow ui;
    // Maps the label staff see to the database id. Services and models take the id, and a table's
    // button in the dialogs is named after it too.
    std::map<QString, std::int64_t> ids;
    std::int64_t dish = 0;
    // Held for the whole test, so the overview stays in use even when no detail or panel exists
    // yet.
    StoreUse overview{host.overviewStore()};

    void SetUp() override
    {
        // The order matters: the host must run before tables are made, and the owner logs in
        // before the menu is saved because those calls name the staff member. The wait lets the
        // overview catch up with all six tables.
        open();
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        test::setUpRestaurant(core(), 6);
        ASSERT_TRUE(runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
        for (const DiningTable& table : runTask(core().floor.tables()))
            ids[table.label] = table.id;
        const LText name({{QStringLiteral("en"), QStringLiteral("Dumplings")}});
        const std::int64_t category = runTask(core().menu.saveCategory(name, {}, host.staffId()));
        dish = runTask(core().menu.saveItem({.categoryId = category, .name = name, .price = 10000}, {}, host.staffId()));
        settle([&] { return host.overview().current() && host.overview().current()->size() == 6; });
        // The snack bars are one object for the whole process, so a message left from earlier
        // would otherwise be read as this test's own.
        while (SnackBars::instance().shown())
            SnackBars::instance().dismiss();
    }

    // The default place is taken where settle is called, so runUntil gets the test's line and not
    // the one in this helper.
    static void settle(const std::function<bool()>& done, const std::source_location where = std::source_location::current())
    {
        test::runUntil(done, std::nullopt, where);
    }

    std::unique_ptr<TableDetailModel> detail(const char* label)
    {
        auto model = std::make_unique<TableDetailModel>(host, nullptr);
        // Looking up with at throws on a label that doesn't exist, where square brackets would add
        // it with id 0.
        model->setTableId(ids.at(QString::fromLatin1(label)));
        return model;
    }
    std::unique_ptr<BillPanelModel> bill(const char* label)
    {
        auto model = std::make_unique<BillPanelModel>(host, nullptr);
        model->setTableId(ids.at(QString::fromLatin1(label)));
        return model;
    }
    // Gives back the id of the visit, not of the table: payments and discounts are recorded on the
    // visit, while orders, tips and closing go by the table.
    std::int64_t seat(const char* label, std::int64_t guests)
    {
        return runTask(core().floor.openVisit(ids.at(QString::fromLatin1(label)), guests)).id;
    }
    // Each call adds one dish at 10000, so a bill in these tests is the number of orders times
    // 10000. The id comes from the test, which lets it look for that very order.
    void order(const char* label, const char* id)
    {
        runTask(core().floor.submitOrder(ids.at(QString::fromLatin1(label)),
                                         OrderRequest{.id = QString::fromLatin1(id), .lines = {{.itemId = dish, .qty = 1}}},
                                         {.source = OrderSource::staff}));
    }
    // Formats with the running restaurant's own money rules, so expected texts are built the same
    // way as shown ones. The restaurant must be loaded, as its current value is used without a
    // check.
    QString money(std::int64_t amount) { return host.restaurant().current()->money()(amount); }
    // The snack bar shown last, as "error: text" or "toast: text".
    static QString snack()
    {
        // Each round overwrites the text and dismisses the message, so the last one is returned
        // and none is left for the next call. With nothing shown the result is empty.
        QString text;
        while (SnackBars::instance().shown()) {
            text = (SnackBars::instance().error() ? QStringLiteral("error: ") : QStringLiteral("toast: "))
                   + SnackBars::instance().text();
            SnackBars::instance().dismiss();
        }
        return text;
    }
    // A missing dialog is noted as a failure and gives null, so callers check the pointer before
    // they use it.
    QObject* waitForDialog()
    {
        EXPECT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
        return ui.openDialogs().empty() ? nullptr : ui.openDialogs().back();
    }
    // Answers the open confirmation and gives back its title and message.
    std::pair<QString, QString> answer(bool yes)
    {
        QObject* dialog = waitForDialog();
        if (!dialog)
            return {};
        // Title and message are copied before the reply, because the answer lets the waiting task
        // go on and the dialog may close.
        const std::pair asked(dialog->property("title").toString(), dialog->property("message").toString());
        auto* reply = dialog->property("reply").value<DialogResult*>();
        yes ? reply->accept(true) : reply->reject();
        return asked;
    }
    static QStringList menuTexts(const TableDetailModel& model)
    {
        QStringList texts;
        // Keeps the order of the menu, so the comparisons also fail when entries change places.
        for (const QVariant& entry : model.menu())
            texts << entry.toMap().value("text").toString();
        return texts;
    }
};

TEST_F(TableDetail, AJoinedTableWantingTheBillOpensAsItsGroupAndOffersToSeparate)
{
    seat("4", 2);
    // Table 4 becomes the main table and 5 its joined one. The request for the bill is put on the
    // main table and stays with it after the two are separated.
    runTask(core().floor.joinTables(ids["4"], {ids["5"]}));
    runTask(core().floor.addRequest(ids["4"], QStringLiteral("bill"), QString()));
    auto four = detail("4");
    settle([&] { return four->title() == "Table 4+5 · Wants bill"; });
    EXPECT_EQ(detailTableFor(*host.overview().current(), ids["5"]), ids["4"]) << "a joined table opens its main table";
    EXPECT_EQ(detailTableFor(*host.overview().current(), 999), 999) << "an unknown table opens as asked";
    EXPECT_EQ(menuTexts(*four), QStringList({"Join tables", "Separate table 5"}));
    EXPECT_EQ(four->requests().size(), 1);

    auto separating = four->separateTable(ui.screen, ids["5"]);
    const auto [title, message] = answer(true);
    runTask(std::move(separating));
    EXPECT_EQ(title, "Separate table 5");
    EXPECT_EQ(message, "The dishes ordered at table 5 go back to its own bill.");
    settle([&] { return four->title() == "Table 4 · Wants bill"; });
    // A table on its own can move, while a group offers separating instead.
    EXPECT_EQ(menuTexts(*four), QStringList({"Join tables", "Move to another table"}));
}

TEST_F(TableDetail, SeatingAsksWithTheSeatCountAndTakesOnly1To99)
{
    auto one = detail("1");
    settle([&] { return one->loaded(); });
    EXPECT_FALSE(one->seated());
    EXPECT_EQ(one->title(), "Table 1 · Free");

    auto seating = one->seatGuests(ui.screen);
    QObject* prompt = waitForDialog();
    ASSERT_TRUE(prompt);
    QObject* field = prompt->property("field").value<QObject*>();
    EXPECT_EQ(field->property("text").toString(), QString::number(FloorService::kDefaultSeats));
    // 0 and 100 lie just outside the allowed range. A refused number keeps the prompt open with
    // its message, so the same prompt can take the 3 afterwards.
    for (const char* wrong : {"0", "100"}) {
        field->setProperty("text", QString::fromLatin1(wrong));
        QMetaObject::invokeMethod(prompt, "submit");
        EXPECT_EQ(prompt->property("message").toString(), "Enter 1–99") << wrong;
    }
    field->setProperty("text", QStringLiteral("3"));
    QMetaObject::invokeMethod(prompt, "submit");
    runTask(std::move(seating));
    settle([&] { return one->seated(); });
    EXPECT_EQ(one->guestsText(), "3 guests");
    EXPECT_EQ(one->orders().size(), 0) << "no orders yet";

    // Both orders go in one after the other, so the one sent last must come first in the list.
    order("1", "first");
    order("1", "second");
    settle([&] { return one->orders().size() == 2; });
    EXPECT_EQ(one->orders().front().toMap().value("id").toString(), "second") << "newest on top";
}

TEST_F(TableDetail, ClearTableShowsOnlyWhilePhonesArePresentAndFreesTheTable)
{
    auto three = detail("3");
    settle([&] { return three->loaded(); });
    EXPECT_FALSE(three->canClear());
    // No visit is opened here: the session alone makes the free table one that can be cleared.
    runTask(core().social.setSession(ids["3"], std::nullopt));
    settle([&] { return three->canClear(); });

    auto clearing = three->clearFreeTable(ui.screen);
    EXPECT_EQ(answer(true).first, "Clear table 3?");
    runTask(std::move(clearing));
    EXPECT_EQ(snack(), "toast: Table 3 is free");
    settle([&] { return !three->canClear(); });
}

TEST_F(TableDetail, JoiningReturnsTheTicksInOrderAndMovingNeedsAFreeTable)
{
    // With a visit at each of the six tables there is nowhere to move to, so the move dialog opens
    // with an empty list and its note instead.
    for (const char* label : {"1", "2", "3", "4", "5", "6"})
        seat(label, 2);
    auto one = detail("1");
    settle([&] { return one->seated(); });

    auto moving = one->moveTable(ui.screen);
    QObject* move = waitForDialog();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->property("tables").toList().size(), 0);
    EXPECT_TRUE(ui.control("noFreeTables")->property("visible").toBool());
    // Closed without a choice, which must end the task as well; otherwise the line after it would
    // wait forever.
    QMetaObject::invokeMethod(move, "close");
    runTask(std::move(moving));

    auto joining = one->joinTables(ui.screen);
    QObject* join = waitForDialog();
    ASSERT_TRUE(join);
    EXPECT_EQ(join->property("candidates").toList().size(), 5);
    EXPECT_FALSE(ui.control("join")->property("enabled").toBool());
    // Ticks 5, 2 and 6, then takes 2 back, so 5 and 6 remain and the title becomes "Table 1+5+6".
    // The calls pass QVariant arguments because functions written in QML take their untyped
    // parameters that way.
    for (const auto& [label, on] : std::vector<std::pair<const char*, bool>>{{"5", true}, {"2", true}, {"6", true}, {"2", false}})
        QMetaObject::invokeMethod(join, "toggle", Q_ARG(QVariant, QVariant::fromValue(qint64(ids[QString::fromLatin1(label)]))),
                                  Q_ARG(QVariant, on));
    QMetaObject::invokeMethod(ui.control("join"), "clicked");
    runTask(std::move(joining));
    settle([&] { return one->title().startsWith("Table 1+5+6"); });
    EXPECT_EQ(menuTexts(*one), QStringList({"Join tables", "Separate table 5", "Separate table 6"}));

    // Table 2 is now the only one without a visit. The model below, though named two, shows table
    // 3, and its party moves to table 2.
    runTask(core().floor.closeVisit(ids["2"]));
    auto two = detail("3");
    QSignalSpy closing(two.get(), &TableDetailModel::closeAsked);
    settle([&] { return two->seated(); });
    auto movingOn = two->moveTable(ui.screen);
    ASSERT_TRUE(waitForDialog());
    QMetaObject::invokeMethod(ui.control(QStringLiteral("table-%1").arg(ids["2"]).toLatin1().constData()), "clicked");
    runTask(std::move(movingOn));
    EXPECT_EQ(closing.count(), 1) << "the detail closes once the party moved";
    EXPECT_TRUE(runTask(core().floor.hasOpenVisit(ids["2"])));
    EXPECT_FALSE(runTask(core().floor.hasOpenVisit(ids["3"])));
}

TEST_F(TableDetail, AnOrderAtAnotherTableChangesNeitherTheDetailNorItsBill)
{
    seat("1", 2);
    seat("2", 2);
    order("1", "mine");
    auto shown = detail("1");
    auto panel = bill("1");
    // Besides the order and the bill, the stores for presence and names must have finished
    // loading. A first load that came late would count as a change below and fail the test without
    // any order being at fault.
    settle([&] {
        return shown->orderRows()->count() == 1 && panel->itemsText() == money(10000)
               && !host.presenceStore()->loading() && !host.tableFloorNamesStore()->loading();
    });
    QSignalSpy detailChanges(shown.get(), &TableDetailModel::changed);
    QSignalSpy billChanges(panel.get(), &BillPanelModel::changed);
    QSignalSpy rowChanges(shown->orderRows(), &QAbstractItemModel::dataChanged);

    order("2", "theirs");
    // The empty counts mean something only once the other table's order has reached the overview
    // that the detail also follows.
    settle([&] {
        const auto there = overviewIn(host.overview().current(), ids.at(QStringLiteral("2")));
        return there && there->orders.size() == 1;
    });
    EXPECT_TRUE(detailChanges.isEmpty());
    EXPECT_TRUE(billChanges.isEmpty());
    EXPECT_TRUE(rowChanges.isEmpty());

    // The counterpart: an order at the table itself must be noticed, which proves that the spies
    // can see changes at all.
    order("1", "another");
    settle([&] { return shown->orderRows()->count() == 2 && panel->itemsText() == money(20000); });
    EXPECT_FALSE(detailChanges.isEmpty());
    EXPECT_FALSE(billChanges.isEmpty());
}

TEST_F(TableDetail, ABillPaidBeyondItsTotalShowsNothingRemainingAndTheExcess)
{
    const std::int64_t visit = seat("2", 2);
    order("2", "a");
    order("2", "b");
    // Two orders make 20000 and the payments 7000 + 5000 = 12000, so 8000 remains and nothing is
    // overpaid yet.
    runTask(core().floor.addPayments(visit, {{7000, QStringLiteral("cash")}, {5000, QStringLiteral("card")}}));
    auto panel = bill("2");
    settle([&] { return panel->paidText() == money(12000); });
    EXPECT_EQ(panel->remainingText(), money(8000));
    EXPECT_FALSE(panel->nothingRemains());
    EXPECT_EQ(panel->overpaidText(), "");

    // The discount brings the total down to 10000, below the 12000 already paid. What remains
    // stops at 0 instead of going to -2000, and the 2000 appears as its own text.
    runTask(core().floor.setDiscount(visit, 10000, 0, QStringLiteral("Regulars"), host.staffId()));
    settle([&] { return panel->overpaidText() != ""; });
    EXPECT_EQ(panel->totalText(), money(10000));
    EXPECT_EQ(panel->remainingText(), money(0));
    EXPECT_TRUE(panel->nothingRemains()) << "shown in green";
    EXPECT_EQ(panel->overpaidText(), "Overpaid by " + money(2000));
    EXPECT_EQ(panel->discountLabel(), "Discount · Regulars");
    EXPECT_EQ(panel->discountText(), money(-10000));
    EXPECT_TRUE(panel->paidInFull());
    EXPECT_TRUE(panel->shares().isEmpty()) << "one share only: no split";
    // The list of payments is waited for on its own, since it may arrive after the sums.
    settle([&] { return panel->payments() && panel->payments()->rowCount() == 2; });
}

TEST_F(TableDetail, ClosingAsksTheQuestionThatFitsAndThenFreesTheTable)
{
    const std::int64_t visit = seat("1", 4);
    order("1", "a");
    auto panel = bill("1");
    QSignalSpy closed(panel.get(), &BillPanelModel::tableClosed);
    settle([&] { return panel->remainingText() == money(10000); });
    EXPECT_FALSE(panel->paidInFull());

    auto unpaid = panel->closeTable(ui.screen);
    EXPECT_EQ(answer(false), std::pair(QStringLiteral("Close with unpaid bill?"),
                                       money(10000) + " is still unpaid. Close the table anyway?"));
    runTask(std::move(unpaid));

    // A connected phone with two dishes in its cart changes the question: unsent dishes come
    // before the unpaid bill, and the amount moves into the last paragraph. Both questions are
    // declined, so the visit must still be open.
    core().phones.connected(QStringLiteral("phone"), ids["1"]);
    core().phones.cart(QStringLiteral("phone"), ids["1"], 2);
    auto choosing = panel->closeTable(ui.screen);
    EXPECT_EQ(answer(false), std::pair(QStringLiteral("Guests are still ordering"),
                                       "A guest at this table has dishes in their cart they haven't sent yet.\n\n"
                                       "If you close the table, the dishes stay on their phone to send as a new visit.\n\n"
                                       + money(10000) + " is still unpaid."));
    runTask(std::move(choosing));
    EXPECT_TRUE(runTask(core().floor.hasOpenVisit(ids["1"])));

    auto paying = panel->recordPayment(ui.screen);
    QObject* dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    auto* payment = dialog->property("model").value<PaymentDialogModel*>();
    // Way 1 splits evenly: 10000 among four guests is 2500 each. Going back to way 0 before saving
    // makes the one payment cover the whole bill, as the wait for paidInFull shows.
    payment->setWayIndex(1);
    EXPECT_EQ(payment->draft().parts().front().text, "2500") << "an even split among the four guests";
    payment->setWayIndex(0);
    QMetaObject::invokeMethod(ui.control("save"), "clicked");
    runTask(std::move(paying));
    EXPECT_EQ(snack(), "toast: Payment recorded");
    settle([&] { return panel->paidInFull(); });

    // The cart is emptied first, or the question about guests still ordering would come again
    // instead of the plain one.
    core().phones.cart(QStringLiteral("phone"), ids["1"], 0);
    auto closing = panel->closeTable(ui.screen);
    EXPECT_EQ(answer(true).first, "Close table 1?");
    runTask(std::move(closing));
    EXPECT_EQ(snack(), "toast: Table 1 is free");
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(runTask(core().floor.hasOpenVisit(ids["1"])));
    // The payment can still be read by its visit after the table is free.
    EXPECT_EQ(runTask(core().floor.paymentsForVisit(visit)).size(), 1u);
}

// "Close table 1?" is open with nothing to pay when an order comes in: the close confirmed then
// closes nothing, and the question comes again with what is unpaid now.
TEST_F(TableDetail, ACloseConfirmedAfterAnOrderCameClosesNothingAndAsksAgainWithTheAmountNow)
{
    seat("1", 2);
    auto panel = bill("1");
    QSignalSpy closed(panel.get(), &BillPanelModel::tableClosed);
    // Nothing to pay reads the same before the bill is loaded: the open visit says it is.
    settle([&] { return panel->visitOpen() && panel->remainingText() == money(0); });
    auto closing = panel->closeTable(ui.screen);
    QObject* asked = waitForDialog();
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->property("title").toString(), "Close table 1?");
    // The order arrives between the question and its answer, so the accept that follows agrees to
    // a bill of 0 that is no longer true.
    order("1", "meanwhile");
    asked->property("reply").value<DialogResult*>()->accept(true);
    // One open dialog is not enough to wait for, because the first may not have gone yet. The word
    // "changed" appears only in the second question.
    ASSERT_TRUE(test::runUntil([&] {
        return ui.openDialogs().size() == 1 && ui.openDialogs().back()->property("message").toString().contains(u"changed");
    }));
    EXPECT_TRUE(runTask(core().floor.hasOpenVisit(ids["1"])));
    EXPECT_EQ(answer(false), std::pair(QStringLiteral("Close with unpaid bill?"),
                                       "The bill changed while you were asked: " + money(10000) + " is unpaid now.\n\n"
                                       + money(10000) + " is still unpaid. Close the table anyway?"));
    runTask(std::move(closing));
    EXPECT_TRUE(runTask(core().floor.hasOpenVisit(ids["1"])));
    // The signal must not have fired: neither the confirmation that came too late nor the declined
    // second question closed the table.
    EXPECT_EQ(closed.count(), 0);

    // Asked again with what it shows now, the close goes through.
    settle([&] { return panel->remainingText() == money(10000); });
    auto again = panel->closeTable(ui.screen);
    EXPECT_EQ(answer(true).first, "Close with unpaid bill?");
    runTask(std::move(again));
    EXPECT_FALSE(runTask(core().floor.hasOpenVisit(ids["1"])));
    EXPECT_EQ(closed.count(), 1);
}

// An order that comes while the payment dialog is open changes what it asks for: the split staff
// chose stays, and the amount it had filled in follows the bill.
TEST_F(TableDetail, ThePaymentDialogFollowsTheBillWhileItIsOpen)
{
    seat("2", 2);
    order("2", "a");
    auto panel = bill("2");
    settle([&] { return panel->remainingText() == money(10000); });
    auto paying = panel->recordPayment(ui.screen);
    QObject* dialog = waitForDialog();
    ASSERT_TRUE(dialog);
    auto* payment = dialog->property("model").value<PaymentDialogModel*>();
    // Two guests share 10000, so the first part starts at 5000. After the second order the bill is
    // 20000 and the same part must read 10000 without staff touching it.
    payment->setWayIndex(1);
    EXPECT_EQ(payment->draft().parts().front().text, "5000");

    order("2", "b");
    settle([&] { return payment->remainingText() == money(20000); });
    EXPECT_TRUE(payment->evenWay());
    EXPECT_EQ(payment->draft().parts().front().text, "10000") << "each of the two pays half the new bill";
    QMetaObject::invokeMethod(ui.control("save"), "clicked");
    runTask(std::move(paying));
    // Saving recorded one share: 20000 less 10000 leaves 10000 to pay.
    settle([&] { return panel->remainingText() == money(10000); });
}

TEST_F(TableDetail, OnlyManagersSeeTheTipAndDiscountActions)
{
    runTask(core().settings.saveRestaurant(RestaurantSettings{.tipsEnabled = true}));
    seat("5", 2);
    order("5", "a");
    runTask(core().floor.setTip(ids["5"], 1000));
    auto panel = bill("5");
    settle([&] { return panel->tipText() == money(1000); });
    EXPECT_TRUE(panel->canRemoveTip());
    EXPECT_TRUE(panel->canDiscount());

    runTask(core().staff.addStaff(QStringLiteral("Waiter"), QStringLiteral("1111"), StaffRole::waiter, host.staffId()));
    // Locking and logging in again changes who is working while the panel lives on, so its
    // permissions have to follow the session and not the moment it was made.
    host.session()->lock();
    ASSERT_TRUE(runTask(host.session()->login(QStringLiteral("1111"))));
    EXPECT_FALSE(panel->canRemoveTip());
    EXPECT_FALSE(panel->canDiscount());
    // Called although the panel no longer offers it, to reach the refusal below the screen. No
    // dialog is answered here: the refusal has to come without a question.
    runTask(panel->clearTip(ui.screen));
    EXPECT_EQ(snack(), "error: Only an owner or a manager can remove a tip") << "the service refuses a waiter";
    EXPECT_EQ(panel->tipText(), money(1000));
}

// The detail binds to the process's one host, so this test drives that one.
using TableDetailScreens = test::ScreenHostFixture;

TEST_F(TableDetailScreens, TheSeatedAndTheFreeTableInEveryStaffLanguageWithoutQmlWarnings)
{
    start(screenHostOptions(dataDirectory()));
    ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
    fillSampleTables(host);
    // The pictures wait until a phone counts as active, so that the presence marks are part of
    // them.
    ASSERT_TRUE(test::runUntil([&] {
        const auto& presence = host.presence().current();
        return presence && std::ranges::any_of(*presence, [](const TablePresence& p) { return p.active; });
    }));

    test::shootScreen("Ostrel.Table.TableDetail", "TableDetail", StaffLanguages::all(), {1280, 800});
    test::shootScreen("Ostrel.Table.FreeTableDetail", "FreeTableDetail", StaffLanguages::all(), {1280, 800});
    // The further window widths are taken in two languages only, with the width in the name so
    // that the pictures can be told apart.
    for (const QSize size : {QSize(1024, 700), QSize(1366, 768)})
        test::shootScreen("Ostrel.Table.TableDetail", QStringLiteral("TableDetail-%1").arg(size.width()), {"en", "de"}, size);
}

TEST_F(TableDetailScreens, EscapeGoesBackAsTheBackArrowDoes)
{
    start(screenHostOptions(dataDirectory()));
    test::setUpRestaurant(host.core(), 2);
    const std::int64_t table = runTask(host.core().floor.tables()).front().id;
    test::DialogWindow ui;
    QQuickItem* detail = ui.show("import Ostrel.Table", "TableDetail { width: 1280; height: 800 }", {{"tableId", qint64(table)}});
    ASSERT_TRUE(detail);
    // The signal is declared in QML and has no C++ member to point to, so the spy takes it by its
    // text form.
    QSignalSpy closed(detail, SIGNAL(closed()));
    ASSERT_TRUE(test::runUntil([&] { return ui.window->activeFocusItem() == detail; })) << "the detail takes the keys";
    QTest::keyClick(ui.window.get(), Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 1);

    // A question answered over the detail leaves it the keys.
    auto asking = confirm(detail, QStringLiteral("Sure?"), {}, QStringLiteral("Yes"));
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
    ui.openDialogs().back()->property("reply").value<DialogResult*>()->reject();
    EXPECT_FALSE(runTask(std::move(asking)));
    // The focus comes back some time after the dialog closes. A key sent before that would not
    // reach the detail, and the second count would fail.
    ASSERT_TRUE(test::runUntil([&] { return ui.window->activeFocusItem() == detail; }));
    QTest::keyClick(ui.window.get(), Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 2);
}

// The window's smallest size, and a table's detail in it for the process's one host.
class SmallWindowDetail : public test::ScreenHostFixture {
protected:
    // Made in SetUp and not as a plain member, because its screens bind to the process's host,
    // which must be running first.
    std::unique_ptr<test::DialogWindow> ui;
    std::map<QString, std::int64_t> ids;
    // The tables page under the detail keeps the overview loaded in the shell.
    StoreUse overview{host.overviewStore()};

    void SetUp() override
    {
        start(screenHostOptions(dataDirectory()));
        ASSERT_EQ(host.phase(), HostProviders::StartPhase::running);
        // Forty tables are more than the join dialog can show at this window size, which the
        // scrolling test needs.
        test::setUpRestaurant(host.core(), 40);
        ASSERT_TRUE(runTask(host.session()->login(QString::fromLatin1(test::kOwnerPin))));
        for (const DiningTable& table : runTask(host.core().floor.tables()))
            ids[table.label] = table.id;
        ui = std::make_unique<test::DialogWindow>();
        ui->window->resize(1024, 700);
    }

    QQuickItem* showDetail(const char* label)
    {
        // The detail gets the same size as the window, so positions in the scene can be used
        // directly as places to click.
        QQuickItem* detail = ui->show("import Ostrel.Table", "TableDetail { width: 1024; height: 700 }",
                                      {{"tableId", qint64(ids.at(QString::fromLatin1(label)))}});
        EXPECT_TRUE(detail);
        return detail;
    }
    std::int64_t addDish()
    {
        const LText name({{QStringLiteral("en"), QStringLiteral("Dumplings")}});
        const std::int64_t category = runTask(host.core().menu.saveCategory(name, {}, host.staffId()));
        return runTask(host.core().menu.saveItem({.categoryId = category, .name = name, .price = 10000}, {}, host.staffId()));
    }
    // Each from a phone of its own, so the bill's split by guest grows with them.
    void phoneOrders(std::int64_t table, std::int64_t dish, const QString& id)
    {
        runTask(host.core().floor.submitOrder(table, OrderRequest{.id = id, .lines = {{.itemId = dish, .qty = 1}}},
                                              {.phone = QStringLiteral("phone-") + id}));
    }
    // The shown "Accept" button under an item.
    static QQuickItem* acceptIn(QQuickItem* in)
    {
        // A hidden item ends the search below it, so a button in a closed part is not found. The
        // search goes depth first and returns the first match; the type is compared by name
        // because Qt keeps that class private.
        if (!in->isVisible())
            return nullptr;
        if (in->inherits("QQuickAbstractButton") && in->property("text").toString() == u"Accept")
            return in;
        for (QQuickItem* child : in->childItems()) {
            if (QQuickItem* found = acceptIn(child))
                return found;
        }
        return nullptr;
    }
    // Counts the rows of the model, not the cards, since cards out of sight are not made. Before
    // the detail has its model the count is 0.
    [[nodiscard]] static int ordersListed(QQuickItem* detail)
    {
        const auto* model = detail->findChild<TableDetailModel*>();
        return model ? model->orderRows()->count() : 0;
    }
    [[nodiscard]] QRectF windowArea() const { return {QPointF(0, 0), QSizeF(ui->window->size())}; }
    [[nodiscard]] bool inWindow(const QQuickItem& item) const
    {
        // The whole item has to lie inside, not just its centre, so a button cut off at the edge
        // of the small window fails.
        return windowArea().contains(item.mapRectToScene(QRectF(0, 0, item.width(), item.height())));
    }
    [[nodiscard]] static QPoint centre(const QQuickItem& item)
    {
        return item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint();
    }
    // Clicks an item at its centre once it shows and a dialog just opened takes clicks again.
    void click(const QString& name)
    {
        QQuickItem* item = nullptr;
        // Four things must hold at once: the item is shown and enabled, the guard against double
        // clicks is down, and each shown popup has finished opening. A click during the opening
        // could miss a button that still moves.
        ASSERT_TRUE(test::runUntil([&] {
            item = shownItem(ui->window->contentItem(), name);
            return item && item->isEnabled() && !clickGuardUp() && std::ranges::all_of(shownPopups(), [](const QObject* p) {
                       return p->property("opened").toBool();
                   });
        })) << name.toStdString();
        // An item that has just become visible is laid out in the next frame, as staff first see it.
        ASSERT_TRUE(test::drawn(*ui->window));
        ASSERT_TRUE(inWindow(*item)) << name.toStdString();
        QTest::mouseClick(ui->window.get(), Qt::LeftButton, {}, centre(*item));
    }
    [[nodiscard]] static QQuickItem* shownItem(QQuickItem* in, const QString& name)
    {
        // Items below a hidden parent are skipped even when the name fits. That matters for names
        // used twice, such as "join" in the menu and in the dialog.
        if (!in->isVisible())
            return nullptr;
        if (in->objectName() == name)
            return in;
        for (QQuickItem* child : in->childItems()) {
            if (QQuickItem* found = shownItem(child, name))
                return found;
        }
        return nullptr;
    }
    [[nodiscard]] bool clickGuardUp() const
    {
        // Searched afresh on each call, as dialogs and their objects come and go during a test.
        const auto objects = ui->window->findChildren<QObject*>();
        return std::ranges::any_of(objects, [](const QObject* o) {
            return o->objectName() == u"doubleClickGuard" && o->property("visible").toBool();
        });
    }
    [[nodiscard]] std::vector<QObject*> shownPopups() const
    {
        std::vector<QObject*> shown;
        for (QObject* o : ui->window->findChildren<QObject*>()) {
            // The guard is left out by name: it is watched by clickGuardUp and says nothing about
            // whether a real dialog is open.
            if (o->inherits("QQuickPopup") && o->property("visible").toBool() && o->objectName() != u"doubleClickGuard")
                shown.push_back(o);
        }
        return shown;
    }
};

TEST_F(SmallWindowDetail, TwoOfFortyTablesJoinByMouse)
{
    for (const char* label : {"1", "2", "40"})
        runTask(host.core().floor.openVisit(ids.at(QString::fromLatin1(label)), 2));
    showDetail("1");
    click(QStringLiteral("tableMenu"));
    // This "join" is the entry in the table's menu; the click near the end of the test goes to the
    // dialog's button of the same name.
    click(QStringLiteral("join"));
    QObject* dialog = nullptr;
    ASSERT_TRUE(test::runUntil([&] {
        dialog = ui->openDialogs().empty() ? nullptr : ui->openDialogs().back();
        // The list holds all tables but the one shown: 40 - 1 = 39, free ones included, as only
        // three are seated.
        return dialog && dialog->property("candidates").toList().size() == 39;
    }));
    click(QStringLiteral("table-%1").arg(ids["2"]));

    // The last table lies below the fold until the body is scrolled with the wheel.
    auto* last = qobject_cast<QQuickItem*>(ui->control(QStringLiteral("table-%1").arg(ids["40"]).toLatin1().constData()));
    ASSERT_TRUE(last);
    QQuickItem* body = test::DialogWindow::itemNamed(dialog->property("contentItem").value<QQuickItem*>(), QStringLiteral("modalBody"));
    ASSERT_TRUE(body);
    // Compares both rectangles in scene coordinates and asks for the whole button, so one half
    // below the edge doesn't count as shown.
    const auto shownInBody = [&] {
        return body->mapRectToScene(QRectF(0, 0, body->width(), body->height()))
            .contains(last->mapRectToScene(QRectF(0, 0, last->width(), last->height())));
    };
    EXPECT_FALSE(shownInBody());
    // The limit of 40 turns ends the loop if the body never scrolls; the click further down would
    // then fail instead of the test hanging.
    for (int turn = 0; turn < 40 && !shownInBody(); ++turn) {
        const QPointF over(512, 350);
        // Qt counts 120 units for one notch of a wheel, and the minus sign scrolls down. The point
        // is the centre of the 1024 by 700 window, over the dialog. The wait after each turn lets
        // the movement end before the position is read.
        QWheelEvent wheel(over, over, {}, {0, -120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(ui->window.get(), &wheel);
        ASSERT_TRUE(test::runUntil([&] { return !body->property("moving").toBool(); }));
    }
    // Scrolling must neither lose the tick on table 2 nor set another one by accident.
    EXPECT_EQ(dialog->property("chosen").toList().size(), 1);
    click(QStringLiteral("table-%1").arg(ids["40"]));
    EXPECT_EQ(dialog->property("chosen").toList().size(), 2);
    click(QStringLiteral("join"));
    ASSERT_TRUE(test::runUntil([&] {
        const auto& overview = host.overview().current();
        return overview && std::ranges::any_of(*overview, [&](const TableOverview& o) { return o.joined.size() == 2; });
    }));
}

TEST_F(SmallWindowDetail, ADoubleClickOnSavePaymentRecordsOnePaymentAndOpensNothingBehind)
{
    const std::int64_t visit = runTask(host.core().floor.openVisit(ids.at("1"), 2)).id;
    const LText name({{QStringLiteral("en"), QStringLiteral("Dumplings")}});
    const std::int64_t category = runTask(host.core().menu.saveCategory(name, {}, host.staffId()));
    const std::int64_t dish = runTask(host.core().menu.saveItem({.categoryId = category, .name = name, .price = 10000}, {}, host.staffId()));
    for (const char* id : {"a", "b", "c", "d", "e", "f", "g", "h"})
        runTask(host.core().floor.submitOrder(ids.at("1"), OrderRequest{.id = QString::fromLatin1(id), .lines = {{.itemId = dish, .qty = 1}}},
                                              {.source = OrderSource::staff}));
    showDetail("1");
    click(QStringLiteral("recordPayment"));
    // The guard must be down before the button is used, or the first click would be swallowed and
    // the dialog would never close.
    ASSERT_TRUE(test::runUntil([&] { return !ui->openDialogs().empty() && ui->control("save") && !clickGuardUp(); }));
    auto* save = qobject_cast<QQuickItem*>(ui->control("save"));
    ASSERT_TRUE(test::runUntil([&] { return save->isEnabled(); }));
    // The two clicks of a double click, each from the event loop as a user's are: the dialog is
    // gone when the second comes.
    QPointer<QObject> dialog = ui->openDialogs().back();
    // The place is worked out now because the button goes away with its dialog, and the second
    // click has to land on the very same point.
    const QPoint at = centre(*save);
    QTimer::singleShot(0, ui->window.get(), [&] { QTest::mouseClick(ui->window.get(), Qt::LeftButton, {}, at); });
    ASSERT_TRUE(test::runUntil([&] { return dialog.isNull(); }));
    EXPECT_TRUE(clickGuardUp()) << "the rest of the double click goes nowhere";
    QTimer::singleShot(0, ui->window.get(), [&] { QTest::mouseClick(ui->window.get(), Qt::LeftButton, {}, at); });
    // Waits for the payment and for the guard to go down. By then the second click has been dealt
    // with, so a second payment or a dialog opened behind would show in the checks below.
    ASSERT_TRUE(test::runUntil([&] { return runTask(host.core().floor.paymentsForVisit(visit)).size() == 1 && !clickGuardUp(); }));
    EXPECT_TRUE(shownPopups().empty());
    EXPECT_EQ(runTask(host.core().floor.paymentsForVisit(visit)).size(), 1u);
}

TEST_F(SmallWindowDetail, ADoubleClickOnPrintBillPrintsOneBillEvenWhenThePrinterAnswersBetweenTheClicks)
{
    test::TestPrinter printer;
    PrinterConfig bills = printer.config("bills");
    // This printer takes bills only. A kitchen ticket for the order would otherwise be counted
    // among the tickets and spoil the count of one.
    bills.kitchenTickets = false;
    bills.bills = true;
    // Starts from a copy of the current settings and replaces only the printers, so that saving
    // leaves the others as they were.
    PrintSettings settings = *host.printSettings().current();
    settings.printers = {bills};
    runTask(savePrintSettings(host.core().database, host.core().printing, settings, host.staffId()));
    runTask(host.core().floor.openVisit(ids.at("1"), 2));
    const LText name({{QStringLiteral("en"), QStringLiteral("Dumplings")}});
    const std::int64_t category = runTask(host.core().menu.saveCategory(name, {}, host.staffId()));
    const std::int64_t dish = runTask(host.core().menu.saveItem({.categoryId = category, .name = name, .price = 10000}, {}, host.staffId()));
    runTask(host.core().floor.submitOrder(ids.at("1"), OrderRequest{.id = QStringLiteral("a"), .lines = {{.itemId = dish, .qty = 1}}},
                                          {.source = OrderSource::staff}));
    showDetail("1");

    const test::SlowDoubleClick slow;
    click(QStringLiteral("printBill"));
    // The first bill is already printed when the second click comes. That is the hard case: a
    // button that is only blocked until the printer answers would print again.
    ASSERT_TRUE(test::runUntil([&] { return printer.tickets.size() == 1; }, std::chrono::seconds(20)));
    auto* button = shownItem(ui->window->contentItem(), QStringLiteral("printBill"));
    ASSERT_TRUE(button);
    // Sent directly and not through click, which waits for an enabled button and would turn this
    // into a separate, later press.
    QTest::mouseClick(ui->window.get(), Qt::LeftButton, {}, centre(*button));
    // Waiting until the button can be used again gives a second print job time to show up before
    // the tickets are counted.
    ASSERT_TRUE(test::runUntil([&] { return button->isEnabled(); }, std::chrono::seconds(20)));
    EXPECT_EQ(printer.tickets.size(), 1u);
}

TEST_F(SmallWindowDetail, NewOrdersMoveNeitherTheCardUnderAHeldPointNorTheBillActions)
{
    runTask(host.core().floor.openVisit(ids.at("1"), 4));
    const std::int64_t dish = addDish();
    const auto order = [&](int n) { phoneOrders(ids.at("1"), dish, QStringLiteral("t%1").arg(n)); };
    for (int n = 1; n <= 4; ++n)
        order(n);
    QQuickItem* detail = showDetail("1");
    // The detail's cards read the orders of their own table.
    OpenOrderBook& book = OpenOrderBook::ofTable(host, ids.at("1"));
    // Both conditions are needed: the cards must be made and the order book must know the newest
    // order, or the cards could still change while their places are noted.
    ASSERT_TRUE(test::runUntil([&] { return test::cardItems(detail).size() == 4 && book.find(QStringLiteral("t4")); }));
    ASSERT_TRUE(test::drawn(*ui->window));

    const QStringList actions{"recordPayment", "giveDiscount", "closeUnpaid"};
    const auto places = [&] {
        std::map<QString, QPointF> at;
        for (const QString& action : actions) {
            const QQuickItem* button = shownItem(ui->window->contentItem(), action);
            // A button that isn't shown gets the place (-1, -1). The check after the first call
            // refuses a negative height, so two missing buttons can't pass as unmoved.
            at[action] = button ? button->mapToScene({0, 0}) : QPointF(-1, -1);
        }
        return at;
    };
    const std::map<QString, QPointF> before = places();
    for (const auto& [action, at] : before)
        ASSERT_GE(at.y(), 0) << action.toStdString();
    const QPointF held(300, 520);
    // Remembers which order lies under the point before more come in. An empty result would mean
    // that the point misses the cards, and the comparisons in the loop would prove nothing.
    const QString under = test::orderAt(detail, held);
    ASSERT_FALSE(under.isEmpty());
    QTest::mouseMove(ui->window.get(), held.toPoint());

    // Orders 5 to 10 arrive one at a time and are compared after each drawn frame, so a shift that
    // a later order evens out is still caught.
    for (int n = 5; n <= 10; ++n) {
        order(n);
        // Until the list holds the order and a card can show it; cards out of sight are not made.
        ASSERT_TRUE(test::runUntil([&] { return ordersListed(detail) == n && book.find(QStringLiteral("t%1").arg(n)); }));
        ASSERT_TRUE(test::drawn(*ui->window));
        EXPECT_EQ(test::orderAt(detail, held), under) << "after order " << n;
        EXPECT_EQ(places(), before) << "after order " << n;
    }
}

TEST_F(SmallWindowDetail, ATableOfManyOrdersMakesOnlyTheCardsInSightStandingOneBelowTheOther)
{
    runTask(host.core().floor.openVisit(ids.at("1"), 4));
    const std::int64_t dish = addDish();
    for (int n = 1; n <= 40; ++n)
        phoneOrders(ids.at("1"), dish, QStringLiteral("m%1").arg(n));
    QQuickItem* detail = showDetail("1");
    OpenOrderBook& book = OpenOrderBook::ofTable(host, ids.at("1"));
    ASSERT_TRUE(test::runUntil([&] { return ordersListed(detail) == 40 && book.find(QStringLiteral("m40")); }));
    ASSERT_TRUE(test::drawn(*ui->window));
    std::vector<QQuickItem*> cards = test::cardItems(detail);
    ASSERT_FALSE(cards.empty());
    // Forty orders are listed, but a window 700 high has room for only a few cards; the limit
    // leaves space for some made just outside the view.
    EXPECT_LT(cards.size(), 20u);
    // Newest first, none over another.
    std::ranges::sort(cards, {}, [](const QQuickItem* card) { return card->mapToScene({0, 0}).y(); });
    EXPECT_EQ(cards.front()->property("orderId").toString(), u"m40");
    // The top of each card must be at or below the bottom of the one before. Sorting by height
    // came first, as the order in which items are found needn't match their places.
    for (std::size_t i = 1; i < cards.size(); ++i)
        EXPECT_GE(cards[i]->mapToScene({0, 0}).y(), cards[i - 1]->mapToScene({0, cards[i - 1]->height()}).y());
}

TEST_F(SmallWindowDetail, APressWhileAPhoneOrdersActsOnlyOnTheOrderShownThereTheRuleTimeBefore)
{
    const std::int64_t dish = addDish();
    int round = 0;
    for (const int shown : {1, 2}) {
        for (const int delay : {0, 50, 100, 250, 500}) {
            SCOPED_TRACE(std::to_string(shown) + " orders shown, pressed " + std::to_string(delay) + " ms after");
            // Two numbers of cards times five delays make ten rounds, on tables 2 to 11. A table
            // of its own for each round keeps earlier orders out of the next one's list.
            const QString label = QString::number(2 + round++);
            const std::int64_t table = ids.at(label);
            runTask(host.core().floor.openVisit(table, 2));
            QStringList placed;
            for (int n = 0; n < shown; ++n) {
                placed << QStringLiteral("r%1-%2").arg(round).arg(n);
                phoneOrders(table, dish, placed.back());
            }
            QQuickItem* detail = showDetail(label.toUtf8().constData());
            OpenOrderBook& book = OpenOrderBook::ofTable(host, table);
            ASSERT_TRUE(test::runUntil([&] { return int(test::cardItems(detail).size()) == shown && book.find(placed.back()); }));
            ASSERT_TRUE(test::drawn(*ui->window));
            // The top card's Accept, where a new order comes in.
            std::vector<QQuickItem*> cards = test::cardItems(detail);
            std::ranges::sort(cards, {}, [](const QQuickItem* card) { return card->mapToScene({0, 0}).y(); });
            QQuickItem* accept = acceptIn(cards.front());
            ASSERT_TRUE(accept);
            const QPoint at = centre(*accept);
            QTest::mouseMove(ui->window.get(), at);
            // The pointer rests longer than the time the press rule asks for, so the order under
            // it counts as the one staff were looking at.
            QTest::qWait(int(StillPress::kStill.count()) + 200);
            // Noted before the new order is sent: whatever moves under the pointer later, this is
            // the only order the press may touch.
            const QString aimed = test::orderAt(detail, at);
            ASSERT_FALSE(aimed.isEmpty());

            placed << QStringLiteral("r%1-new").arg(round);
            phoneOrders(table, dish, placed.back());
            // The delays run from a press straight after the order to one half a second later,
            // which covers the moments before, during and after the list takes it in.
            QTest::qWait(delay);
            QTest::mouseClick(ui->window.get(), Qt::LeftButton, {}, at);
            // The list may hold back its changes around a press. The states are read only once it
            // is ready again and a frame is drawn.
            ASSERT_TRUE(test::runUntil([] { return ListSteps::shared().ready(); }));
            ASSERT_TRUE(test::drawn(*ui->window));
            for (const QString& id : placed) {
                // The order aimed at may be accepted or left alone, as a press can also be
                // ignored, so it isn't checked. The others, the new one above all, must still be
                // pending.
                if (id != aimed) {
                    EXPECT_EQ(runTask(host.core().floor.order(id))->status(), LineStatus::pending) << id.toStdString();
                }
            }
            // Removed by hand so that the next round's detail is alone in the window; otherwise
            // the old one could take the pointer or the clicks.
            delete detail;
        }
    }
}

} // namespace
} // namespace ostrel
