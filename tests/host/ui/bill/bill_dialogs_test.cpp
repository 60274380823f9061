// The bill's dialogs against the real floor service on a real database file.
#include "dialog_window.h"
#include "host/services/floor/visit_fixture.h"
#include "host/ui/bill/discount_dialog_model.h"
#include "host/ui/bill/payment_dialog_model.h"
#include "host/ui/bill/payment_list_model.h"
#include "host/ui/kit/snack_bars.h"

#include <QCoro/QCoroTimer>
#include <QSignalSpy>

namespace ostrel {
namespace {

using test::runTask;
using test::runUntil;

// No decimals, so the typed text "50000" is the stored amount 50000, and "1.5" is no amount at
// all.
const MoneyFormat kTugrik{QStringLiteral("₮"), 0, false};

// Every test begins with one open visit at table 7 that owes 30000, plus a waiter and a manager.
// Members are initialised in the order they are declared, so the table has to stay above the visit
// that is opened on it.
class BillDialogs : public test::VisitFixture {
protected:
    test::DialogWindow ui;
    std::int64_t table = addTable("7");
    std::int64_t visitId = openVisit(table);
    std::int64_t waiter = addStaff("waiter", true);
    std::int64_t manager = addStaff("manager", true);

    void SetUp() override
    {
        order("o1", visitId, table, 30000);
        // The snack bars are one instance shared by the whole process, so messages left by an
        // earlier test would otherwise show up in this one.
        dismissAll();
    }
    static void dismissAll()
    {
        while (SnackBars::instance().shown())
            SnackBars::instance().dismiss();
    }
    // The snack bar shown last, as "error: text" or "toast: text".
    static QString snack()
    {
        // Dismissing a bar brings up the next one, so the loop empties the queue and keeps the
        // last text. Reading therefore clears: a later call sees only newer messages, and gets an
        // empty string if there are none.
        QString text;
        while (SnackBars::instance().shown()) {
            text = (SnackBars::instance().error() ? QStringLiteral("error: ") : QStringLiteral("toast: "))
                   + SnackBars::instance().text();
            SnackBars::instance().dismiss();
        }
        return text;
    }
    // Reads the floor again on every call, so totals include what the test has just stored. A
    // missing table throws, which fails the test at once.
    TableOverview bill()
    {
        for (const TableOverview& t : runTask(floor.overview()))
            if (t.table.id == table)
                return t;
        throw std::runtime_error("table not found");
    }
};

// The guest hands over 50000 for a bill of 30000. The dialog shows 20000 change, but the payment
// keeps 30000; storing the cash handed over would make the bill look overpaid.
TEST_F(BillDialogs, APaymentWithChangeIsStoredWithoutTheChange)
{
    PaymentDialogModel dialog(paymentInputs(bill(), kTugrik));
    EXPECT_EQ(dialog.remainingText(), kTugrik(30000));
    // Parts are addressed by their key, not by their position.
    const int cash = dialog.draft().parts()[0].key;
    dialog.setText(cash, QStringLiteral("50000"));
    EXPECT_EQ(dialog.statusText(), QStringLiteral("Change: ") + kTugrik(20000));
    ASSERT_TRUE(dialog.canSave());

    runTask(storePayment(ui.screen, billDesk(floor, waiter, false), visitId, dialog.draft().payment()));
    const auto rows = payments(visitId);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].method, QStringLiteral("cash"));
    EXPECT_EQ(rows[0].amount, 30000);
    EXPECT_EQ(rows[0].staffId, waiter);
    EXPECT_EQ(snack(), QStringLiteral("toast: Payment recorded"));
}

// Goes through the real window: the coroutine opens the dialog, waits for it and stores what was
// saved. It must therefore be left unfinished while the test works the dialog, and is awaited only
// after the click.
TEST_F(BillDialogs, RecordPaymentOpensTheDialogAndStoresWhatItSaves)
{
    auto recording = recordPayment(ui.screen, billDesk(floor, waiter, false), visitId, paymentInputs(bill(), kTugrik));
    ASSERT_TRUE(runUntil([&] { return ui.openDialogs().size() == 1; }));
    auto* dialog = ui.openDialogs().back()->property("model").value<PaymentDialogModel*>();
    ASSERT_TRUE(dialog);
    dialog->setMethod(dialog->draft().parts()[0].key, QStringLiteral("card"));
    dialog->setText(dialog->draft().parts()[0].key, QStringLiteral("10000"));
    // The new part starts with what the first leaves open, 30000 - 10000 = 20000, and with cash as
    // its method.
    dialog->addPart();
    QMetaObject::invokeMethod(ui.control("save"), "clicked");
    runTask(std::move(recording));
    EXPECT_TRUE(ui.openDialogs().empty());
    const auto rows = payments(visitId);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::pair(rows[0].method, rows[0].amount), std::pair(QStringLiteral("card"), std::int64_t{10000}));
    EXPECT_EQ(std::pair(rows[1].method, rows[1].amount), std::pair(QStringLiteral("cash"), std::int64_t{20000}));
    EXPECT_EQ(snack(), QStringLiteral("toast: Payment recorded"));

    // Cancelled, the dialog stores nothing.
    auto cancelled = recordPayment(ui.screen, billDesk(floor, waiter, false), visitId, paymentInputs(bill(), kTugrik));
    // The bill is settled by now, but the dialog opens all the same, and closing it must let the
    // coroutine end.
    ASSERT_TRUE(runUntil([&] { return ui.openDialogs().size() == 1; }));
    QMetaObject::invokeMethod(ui.openDialogs().back(), "close");
    runTask(std::move(cancelled));
    EXPECT_EQ(payments(visitId).size(), 2u);
}

// The line about the change appears while the cashier is typing. If it pushed the save button
// away, a click already on its way would miss it, so the button's position in the scene has to be
// the same before and after.
TEST_F(BillDialogs, SavePaymentStaysPutWhenTheChangeAppears)
{
    auto recording = recordPayment(ui.screen, billDesk(floor, waiter, false), visitId, paymentInputs(bill(), kTugrik));
    ASSERT_TRUE(runUntil([&] { return ui.openDialogs().size() == 1; }));
    auto* dialog = ui.openDialogs().back()->property("model").value<PaymentDialogModel*>();
    auto* save = qobject_cast<QQuickItem*>(ui.control("save"));
    ASSERT_TRUE(dialog && save);
    // A picture of the window lays it out first.
    const auto place = [&] {
        (void)ui.window->grabWindow();
        // Maps the button's top left corner to the scene, which also catches a move of any item
        // that contains it.
        return save->mapToScene({});
    };
    const QPointF before = place();
    EXPECT_EQ(dialog->statusKind(), QString());
    dialog->setText(dialog->draft().parts()[0].key, QStringLiteral("50000"));
    EXPECT_EQ(dialog->statusKind(), QStringLiteral("change"));
    EXPECT_EQ(place(), before);
    // The coroutine waits for the dialog, so the dialog is closed first and the task then ended
    // while the fixture still exists.
    QMetaObject::invokeMethod(ui.openDialogs().back(), "close");
    runTask(std::move(recording));
}

// The dialog works from the bill as it was when opened. An even split asks for 30000 / 2 = 15000,
// but 20000 paid meanwhile leaves only 10000, so the check has to be made again on storing.
// Nothing of the refused payment may be kept.
TEST_F(BillDialogs, APaymentTakenElsewhereMeanwhileIsRefusedAndShown)
{
    PaymentDialogModel dialog(paymentInputs(bill(), kTugrik));
    dialog.setWayIndex(1);
    EXPECT_EQ(dialog.draft().due(), 15000);
    addPayment(visitId, 20000);

    runTask(storePayment(ui.screen, billDesk(floor, waiter, false), visitId, dialog.draft().payment()));
    EXPECT_EQ(payments(visitId).size(), 1u);
    EXPECT_EQ(snack(), QStringLiteral("error: The payment is more than what is left to pay"));
}

// Two amounts are in play: the share of 15000 and the whole bill of 30000. After typing 10000 the
// status counts against the bill, so 20000 is left, while adding a part goes by the share, of
// which 5000 is open.
TEST_F(BillDialogs, StatusLineTellsWhatIsStillToPayOfTheWholeBill)
{
    PaymentDialogModel dialog(paymentInputs(bill(), kTugrik));
    dialog.setWayIndex(1);
    dialog.setText(dialog.draft().parts()[0].key, QStringLiteral("10000"));
    EXPECT_EQ(dialog.statusKind(), QStringLiteral("due"));
    EXPECT_EQ(dialog.statusText(), QStringLiteral("Still to pay after this: ") + kTugrik(20000));
    EXPECT_TRUE(dialog.canAddPart());
    dialog.addPart();
    EXPECT_EQ(dialog.parts()->rowCount(), 2);
    // The second part takes the share's last 5000, so no third fits, though the bill itself still
    // has 15000 to pay and the status stays "due".
    EXPECT_FALSE(dialog.canAddPart());
    EXPECT_EQ(dialog.statusKind(), QStringLiteral("due"));
    EXPECT_EQ(dialog.lastPersonText(), QString());
}

// Ten percent off 30000 leaves 27000. The second dialog is built from the stored visit, so it also
// proves that the discount can be read back for editing.
TEST_F(BillDialogs, AManagerGivesAndRemovesADiscount)
{
    DiscountDialogModel dialog(visit(visitId), kTugrik, billDesk(floor, manager, true));
    QSignalSpy applied(&dialog, &DiscountDialogModel::applied);
    EXPECT_FALSE(dialog.hasDiscount());
    dialog.setValue(QStringLiteral("10"));
    dialog.setReason(QStringLiteral("regular guest"));
    runTask(dialog.applyDiscount(false));
    EXPECT_EQ(applied.count(), 1);
    EXPECT_EQ(visit(visitId).discountPercent, 10);
    EXPECT_EQ(visit(visitId).discountReason, QStringLiteral("regular guest"));
    EXPECT_EQ(bill().totals.total, 27000);

    DiscountDialogModel again(visit(visitId), kTugrik, billDesk(floor, manager, true));
    QSignalSpy removed(&again, &DiscountDialogModel::applied);
    EXPECT_TRUE(again.hasDiscount());
    EXPECT_TRUE(again.byPercent());
    EXPECT_EQ(again.value(), QStringLiteral("10"));
    // The typed value must play no part in removing: passing true clears the discount and does not
    // store 55.
    again.setValue(QStringLiteral("55"));
    runTask(again.applyDiscount(true));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(visit(visitId).discountPercent, 0);
    EXPECT_EQ(visit(visitId).discountAmount, 0);
    // Success is told by the applied signal alone, and neither call put up a message.
    EXPECT_EQ(snack(), QString());
}

// The dialog stays open until the discount is stored, so awaiting the task is enough to find both
// the window gone and the visit changed.
TEST_F(BillDialogs, TheDiscountDialogClosesOnceTheDiscountIsStored)
{
    auto showing = showDiscountDialog(ui.screen, visit(visitId), kTugrik, billDesk(floor, manager, true));
    ASSERT_TRUE(runUntil([&] { return ui.openDialogs().size() == 1; }));
    auto* dialog = ui.openDialogs().back()->property("model").value<DiscountDialogModel*>();
    ASSERT_TRUE(dialog);
    // The kind is set before the value because a draft drops its value when the kind changes.
    dialog->setByPercent(false);
    dialog->setValue(QStringLiteral("5000"));
    dialog->setReason(QStringLiteral("long wait"));
    QMetaObject::invokeMethod(ui.control("apply"), "clicked");
    runTask(std::move(showing));
    EXPECT_TRUE(ui.openDialogs().empty());
    EXPECT_EQ(visit(visitId).discountAmount, 5000);
    EXPECT_EQ(visit(visitId).discountPercent, 0);
}

TEST_F(BillDialogs, AWaiterIsRefusedADiscount)
{
    // Refused by the screen for a waiter's session, and by the service for a waiter's id.
    for (const BillDesk& desk : {billDesk(floor, waiter, false), billDesk(floor, waiter, true)}) {
        DiscountDialogModel dialog(visit(visitId), kTugrik, desk);
        QSignalSpy applied(&dialog, &DiscountDialogModel::applied);
        dialog.setValue(QStringLiteral("20"));
        dialog.setReason(QStringLiteral("friend"));
        runTask(dialog.applyDiscount(false));
        EXPECT_EQ(applied.count(), 0);
        // A refusal must also end the busy state, or the dialog could not be used again.
        EXPECT_FALSE(dialog.busy()->busy());
        EXPECT_EQ(snack(), QStringLiteral("error: Only an owner or a manager can change a discount"));
    }
    EXPECT_EQ(visit(visitId).discountPercent, 0);
    EXPECT_TRUE(logged("discount").empty());
}

// Three payments cover the cases: a standing card payment, one cancelled with a reason and one
// without. All are listed, and the reason is added to the text only where there is one.
TEST_F(BillDialogs, PaymentListShowsCancelledPaymentsAndLetsAManagerCancel)
{
    const std::int64_t card = pay(visitId, 5000, std::nullopt);
    const std::int64_t voided = addPayment(visitId, 3000, true);
    const std::int64_t noReason = addPayment(visitId, 2000, true);
    onDb([=](Connection& c) {
        updateRows(c, PaymentsCompanion().set<&Payment::voidReason>(QStringLiteral("wrong table")), "id = ?", {voided});
        updateRows(c, PaymentsCompanion().set<&Payment::method>(QStringLiteral("card")), "id = ?", {card});
    });

    PaymentListModel waiterList(billDesk(floor, waiter, false), kTugrik);
    // 5000 is the sum of the payments that stand; the cancelled 3000 and 2000 are listed but do
    // not count.
    waiterList.setBill(visitId, 5000);
    ASSERT_TRUE(runUntil([&] { return waiterList.rowCount() == 3; }));
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(waiterList.data(waiterList.index(row), PaymentListModel::CanCancelRole).toBool());

    PaymentListModel list(billDesk(floor, manager, true), kTugrik);
    list.setBill(visitId, 5000);
    ASSERT_TRUE(runUntil([&] { return list.rowCount() == 3; }));
    const auto text = [&](int row) { return list.data(list.index(row), PaymentListModel::TextRole).toString(); };
    const auto canCancel = [&](int row) { return list.data(list.index(row), PaymentListModel::CanCancelRole).toBool(); };
    EXPECT_EQ(text(0), QStringLiteral("Card · ") + kTugrik(5000));
    EXPECT_EQ(text(1), QStringLiteral("Cash · ") + kTugrik(3000) + QStringLiteral(" · wrong table"));
    EXPECT_EQ(text(2), QStringLiteral("Cash · ") + kTugrik(2000));
    // Even a manager can cancel only the payment that still stands; the other two are cancelled
    // already.
    EXPECT_EQ(std::vector({canCancel(0), canCancel(1), canCancel(2)}), std::vector({true, false, false}));
    EXPECT_EQ(list.payments()[2].id, noReason);

    // Dismissing the reason prompt cancels nothing.
    auto dismissed = list.cancelPayment(card, ui.screen);
    ASSERT_TRUE(runUntil([&] { return ui.openDialogs().size() == 1; }));
    QMetaObject::invokeMethod(ui.openDialogs().back(), "close");
    runTask(std::move(dismissed));
    EXPECT_FALSE(payments(visitId)[0].voidedAt.has_value());

    auto cancelling = list.cancelPayment(card, ui.screen);
    ASSERT_TRUE(runUntil([&] { return ui.openDialogs().size() == 1; }));
    QObject* prompt = ui.openDialogs().back();
    // The reason is put into the prompt's own text field and submitted, as if typed, so the path
    // from prompt to database is covered.
    prompt->property("field").value<QObject*>()->setProperty("text", QStringLiteral("guest paid twice"));
    QMetaObject::invokeMethod(prompt, "submit");
    runTask(std::move(cancelling));
    EXPECT_EQ(payments(visitId)[0].voidReason, QStringLiteral("guest paid twice"));
    EXPECT_EQ(payments(visitId)[0].voidedBy, manager);
    EXPECT_EQ(snack(), QStringLiteral("toast: Payment cancelled"));
    // The list was not told to load again by the test: once the cancelling task ends, the row
    // already shows the reason and can no longer be cancelled.
    EXPECT_FALSE(canCancel(0));
    EXPECT_EQ(text(0), QStringLiteral("Card · ") + kTugrik(5000) + QStringLiteral(" · guest paid twice"));
}

// Loads can end in a different order than they began. The first is held back, the second shows one
// payment, then the first is let go; its result is out of date by then and must not replace the
// newer row.
TEST_F(BillDialogs, AnEarlierLoadThatEndsAfterALaterOneIsDropped)
{
    BillDesk desk = billDesk(floor, manager, true);
    // The replaced function holds these by reference, so they are declared before the list that
    // calls it and outlive it.
    int calls = 0;
    bool releaseFirst = false;
    bool firstEnded = false;
    // The capture copies the original function before the assignment replaces it, so the wrapper
    // still does a real read and does not call itself.
    desk.payments = [&, read = desk.payments](std::int64_t visit) -> QCoro::Task<std::vector<Payment>> {
        // Each call keeps its own number, since the shared counter has moved on to 2 by the time
        // the first one resumes.
        const int call = ++calls;
        auto reading = read(visit);
        std::vector<Payment> found = co_await reading;
        while (call == 1 && !releaseFirst) {
            // Sleeping gives control back to the event loop; a plain busy loop would block the
            // second load as well.
            auto pause = QCoro::sleepFor(std::chrono::milliseconds(1));
            co_await pause;
        }
        // The list takes the result on as this ends, before the loop polls again.
        firstEnded = firstEnded || call == 1;
        co_return found;
    };
    PaymentListModel list(desk, kTugrik);
    list.setBill(visitId, 0);
    // The payment may be added only after the first load has its number, otherwise the wrong load
    // would be held back.
    ASSERT_TRUE(runUntil([&] { return calls == 1; }));
    addPayment(visitId, 5000);
    list.setBill(visitId, 5000);
    ASSERT_TRUE(runUntil([&] { return list.rowCount() == 1; }));
    releaseFirst = true;
    ASSERT_TRUE(runUntil([&] { return firstEnded; }));
    EXPECT_EQ(list.rowCount(), 1);
}

// Works on made-up inputs, without the database. The whole table comes first in the input but last
// in the rows, and a guest who owes nothing is shown as paid.
TEST_F(BillDialogs, OwnSharesListGuestsFirstAndAPaidShareCannotBeChosen)
{
    PaymentInputs in{.remaining = 3000, .total = 9000, .money = kTugrik};
    in.shares = {{0, QStringLiteral("Whole table"), 500}, {1, QStringLiteral("Saraa"), 4000}, {2, QStringLiteral("Bold"), 0}};
    PaymentDialogModel dialog(in);
    EXPECT_EQ(dialog.wayLabels(), (QStringList{QStringLiteral("Whole bill"), QStringLiteral("Split evenly"), QStringLiteral("Each pays own")}));
    dialog.setWayIndex(2);
    EXPECT_EQ(dialog.statusKind(), QStringLiteral("muted"));
    EXPECT_EQ(dialog.statusText(), QStringLiteral("Choose who is paying"));
    EXPECT_FALSE(dialog.canSave());

    // The argument is the guest's number, not the row: 2 is Bold, who owes nothing, so no one
    // becomes chosen. Saraa is number 1 and stands in row 0.
    dialog.choose(2);
    EXPECT_EQ(dialog.draft().chosenGuest(), std::nullopt);
    dialog.choose(1);
    const QVariantList rows = dialog.shares();
    ASSERT_EQ(rows.size(), 3);
    const auto field = [&](int row, const char* name) { return rows[row].toMap().value(QString::fromLatin1(name)); };
    EXPECT_EQ(field(0, "label").toString(), QStringLiteral("Saraa"));
    EXPECT_TRUE(field(0, "chosen").toBool());
    EXPECT_EQ(field(1, "owesText").toString(), QStringLiteral("Paid"));
    EXPECT_TRUE(field(1, "paid").toBool());
    EXPECT_EQ(field(2, "label").toString(), QStringLiteral("Whole table"));
    // Saraa owes 4000, but only 3000 of the bill is still unpaid, so the amount offered is the
    // smaller of the two.
    EXPECT_EQ(dialog.draft().parts()[0].text, QStringLiteral("3000"));
    EXPECT_TRUE(dialog.canSave());
}

TEST(DiscountDraft, StartsFromTheVisitAndChecksValueAndReason)
{
    const Visit percent{.discountPercent = 10, .discountReason = QStringLiteral("regular")};
    const DiscountDraft fromPercent = DiscountDraft::of(percent, kTugrik);
    EXPECT_TRUE(fromPercent.byPercent);
    EXPECT_EQ(fromPercent.value, QStringLiteral("10"));
    EXPECT_EQ(fromPercent.reason, QStringLiteral("regular"));
    const DiscountDraft fromAmount = DiscountDraft::of(Visit{.discountAmount = 5000}, kTugrik);
    EXPECT_FALSE(fromAmount.byPercent);
    EXPECT_EQ(fromAmount.value, QStringLiteral("5000"));
    // A visit without a discount gives an empty field, not "0".
    EXPECT_EQ(DiscountDraft::of(Visit{}, kTugrik).value, QString());

    struct Case {
        bool byPercent;
        const char* value;
        const char* reason;
        bool valid;
    };
    // A percentage must lie from 1 to 100, and an amount must suit the currency's decimals. 250000
    // passes because the draft does not know the bill's total. A reason of spaces alone counts as
    // none.
    for (const Case& c : std::vector<Case>{{true, "101", "late", false},
                                           {true, "0", "late", false},
                                           {true, "100", "late", true},
                                           {true, "15", "   ", false},
                                           {true, "", "late", false},
                                           {false, "250000", "late", true},
                                           {false, "1.5", "late", false}}) {
        const DiscountDraft draft{c.byPercent, QString::fromLatin1(c.value), QString::fromLatin1(c.reason)};
        EXPECT_EQ(draft.valid(kTugrik), c.valid) << c.value << " '" << c.reason << "'";
    }

    // Works on a copy. The value is dropped because the 10 of ten percent would otherwise turn
    // into an amount of 10; the reason fits either kind and stays.
    DiscountDraft switching = fromPercent;
    switching.setByPercent(false);
    EXPECT_EQ(switching.value, QString());
    EXPECT_EQ(switching.reason, QStringLiteral("regular"));
}

} // namespace
} // namespace ostrel
