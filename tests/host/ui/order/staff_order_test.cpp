// The staff order dialog's view model against the real floor and menu services on a real file.
#include "dialog_window.h"
#include "host/services/floor/floor_fixture.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/order/options_choice.h"
#include "host/ui/order/staff_order_model.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QStyleHints>

namespace ostrel {
namespace {

// The dialog's window joined to the floor fixture's services. The members below are initialised in
// the order they stand, after the base class, so the helpers that add rows can already use the
// fixture.
class StaffOrder : public test::FloorFixture {
protected:
    test::DialogWindow ui;
    std::int64_t table = addTable("T1");
    std::int64_t tea = addItem("Tea", 500);
    std::int64_t pie = addItem("Pie", 800);
    std::int64_t waiter = addStaff("waiter", true);
    std::int64_t owner = addStaff("owner", true);

    void SetUp() override
    {
        // The snack bars are one object shared by the whole program, so a message left by an
        // earlier test would be read as this one's. The loop goes on until none is shown, as
        // several may be waiting.
        while (SnackBars::instance().shown())
            SnackBars::instance().dismiss();
    }

    // Gives the model back only once it reports itself loaded, so tests can add dishes straight
    // away.
    std::unique_ptr<StaffOrderModel> open(StaffOrderHost host)
    {
        auto model = std::make_unique<StaffOrderModel>(table, std::move(host));
        EXPECT_TRUE(test::runUntil([&] { return model->loaded(); }));
        return model;
    }
    void send(StaffOrderModel& model) { test::runTask(model.sendDraft(ui.screen)); }
    // Reads the stored rows from the database and not through the floor service, so the tests see
    // what was really written, in the order of insertion.
    std::vector<OrderRow> orderRows()
    {
        return onDb([](Connection& c) { return selectRows<OrderRow>(c, "ORDER BY rowid"); });
    }
    // The real intake, whose first send fails once the order is stored.
    StaffOrderHost failingFirstSend()
    {
        StaffOrderHost host = staffOrderHost(floor, menu, waiter);
        // The closure lives in the host that is handed to the model, and a coroutine reads its
        // captures through the closure. The model must therefore outlive any send in progress.
        host.submit = [this](std::int64_t tableId, OrderRequest request, OrderSubmission options) -> QCoro::Task<Order> {
            auto storing = floor.submitOrder(tableId, std::move(request), std::move(options));
            Order order = co_await storing;
            // The throw comes after the await, so the order is already stored when the model hears
            // of a failure. Later calls return normally.
            if (++sends == 1)
                throw std::runtime_error("The connection was lost");
            co_return order;
        };
        return host;
    }
    int sends = 0;
    // Empty both when no bar is shown and when the bar is not an error.
    QString shownError() { return SnackBars::instance().error() ? SnackBars::instance().text() : QString(); }
};

TEST_F(StaffOrder, ARetryAfterAFailureThatCameOnceTheOrderWasStoredStoresItOnce)
{
    auto model = open(failingFirstSend());
    QSignalSpy sent(model.get(), &StaffOrderModel::sent);
    test::runTask(model->addDish(tea, ui.screen));
    // The second tea merges into the first line, so the draft has one line throughout.
    test::runTask(model->addDish(tea, ui.screen));
    events();

    send(*model);
    EXPECT_FALSE(shownError().isEmpty());
    // A failed send must leave everything ready for a retry: no sent signal, sending over, and the
    // draft as it was.
    EXPECT_EQ(sent.count(), 0);
    EXPECT_FALSE(model->sending());
    EXPECT_TRUE(model->canSend());
    EXPECT_EQ(model->draft().lines().size(), 1u);

    // Clears the first failure's message, so the empty error checked below speaks for the second
    // send alone.
    SnackBars::instance().dismiss();
    send(*model);
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(shownError(), QString());
    const auto rows = orderRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().source, QStringLiteral("staff"));
    const auto heard = events();
    // Submit ran twice, yet there is one row, one OrderPlaced event and one log entry: the retry
    // must neither store nor announce the order again.
    EXPECT_EQ(std::ranges::count(heard, "OrderPlaced " + utf8(rows.front().id)), 1);
    EXPECT_EQ(logged("staff_order").size(), 1u);
    EXPECT_EQ(logged("staff_order").front().staffId, waiter);
}

TEST_F(StaffOrder, ChangesMadeAfterAFailedSendThatWasStoredAreReportedAsNotSent)
{
    auto model = open(failingFirstSend());
    QSignalSpy sent(model.get(), &StaffOrderModel::sent);
    test::runTask(model->addDish(tea, ui.screen));
    send(*model);
    // The stored order holds only the tea, so the pie is in the draft but not in what was sent.
    test::runTask(model->addDish(pie, ui.screen));
    SnackBars::instance().dismiss();

    // The host no longer throws here, so the error shown is the model's own report about the pie.
    // The sent signal still comes, since the order itself is stored.
    send(*model);
    EXPECT_EQ(sent.count(), 1);
    EXPECT_EQ(shownError(), QStringLiteral("The order was already sent before your last changes. Add them again."));
    const auto rows = orderRows();
    ASSERT_EQ(rows.size(), 1u);
    // One line, the tea: the retry adds nothing to the stored order.
    EXPECT_EQ(test::runTask(floor.order(rows.front().id))->lines.size(), 1u);
}

TEST_F(StaffOrder, ACategoryWithoutDishesHasNoHeading)
{
    const std::int64_t empty = test::runTask(menu.saveCategory(LText::single(QStringLiteral("en"), QStringLiteral("Desserts")), {}, owner));
    auto model = open(staffOrderHost(floor, menu, waiter));
    const auto& rows = model->menuList()->rows();
    // Waits for both dish rows, tea and pie, so that the missing heading is not checked against a
    // list still being filled.
    ASSERT_TRUE(test::runUntil([&] { return std::ranges::count_if(rows, [&](const StaffMenuRow& r) { return !r.header; }) == 2; }));
    EXPECT_TRUE(std::ranges::none_of(rows, [&](const StaffMenuRow& r) { return r.header && r.id == empty; }));
    EXPECT_TRUE(rows.front().header);
}

TEST_F(StaffOrder, NothingIsSentInNobodysName)
{
    // No staff id is given, so the send must stop with a message, store nothing and keep the
    // draft.
    auto model = open(staffOrderHost(floor, menu, std::nullopt));
    test::runTask(model->addDish(tea, ui.screen));
    send(*model);
    EXPECT_EQ(shownError(), QStringLiteral("Sign in to send orders"));
    EXPECT_TRUE(orderRows().empty());
    EXPECT_TRUE(model->canSend());
}

TEST_F(StaffOrder, TheMenuFollowsAtOnceWhileTheDraftStaysAndTheIntakeRefusesTheWholeOrder)
{
    auto model = open(staffOrderHost(floor, menu, waiter));
    test::runTask(model->addDish(tea, ui.screen));
    test::runTask(model->addDish(pie, ui.screen));
    // Looks the row up afresh on each call, as a menu change may replace the rows. The result of
    // the search is used unchecked, so the pie must be in the list.
    const auto pieRow = [&] {
        return *std::ranges::find_if(model->menuList()->rows(), [&](const StaffMenuRow& r) { return !r.header && r.id == pie; });
    };
    EXPECT_EQ(pieRow().offer, DishOffer::add);

    test::runTask(menu.setToday(pie, DishToday::soldOut, waiter));
    ASSERT_TRUE(test::runUntil([&] { return pieRow().offer == DishOffer::soldOut; }));
    // The pie is sold out by now, so this add is ignored and its quantity stays 1. The line added
    // earlier stays in the draft.
    test::runTask(model->addDish(pie, ui.screen));
    ASSERT_EQ(model->draft().lines().size(), 2u);
    EXPECT_EQ(model->draft().lines()[1].quantity, 1);

    send(*model);
    EXPECT_TRUE(shownError().contains(QStringLiteral("Pie"))) << shownError().toStdString();
    // The tea could still be served, but one refused dish keeps the whole order from being stored.
    EXPECT_TRUE(orderRows().empty());
    EXPECT_TRUE(model->canSend());
    EXPECT_EQ(model->draft().lines().size(), 2u);
}

TEST_F(StaffOrder, ARefusalReadsInTheStaffLanguageAndNamesTheDishAsTheListDoes)
{
    RestaurantSettings restaurant = test::runTask(settings.restaurant());
    // The menu's default language is Mongolian and the staff language Japanese, so the test can
    // tell which of the two each part of a message uses.
    restaurant.defaultLanguage = QStringLiteral("mn");
    test::runTask(settings.saveRestaurant(restaurant));
    // One portion is left, the 1 that the refusal below reports.
    const std::int64_t buuz = addItem("Last Buuz", 900, 1);
    onDb([=](Connection& c) {
        const LText name({{QStringLiteral("en"), QStringLiteral("Last Buuz")},
                          {QStringLiteral("mn"), QStringLiteral("Сүүлийн бууз")},
                          {QStringLiteral("ja"), QStringLiteral("ボーズ")}});
        // Writes the three names straight into the row, before the model is opened.
        updateRows(c, ItemsCompanion().set<&MenuItem::name>(name), "id = ?", {buuz});
    });
    setCurrentStaffLanguage(QStringLiteral("ja"));
    auto model = open(staffOrderHost(floor, menu, waiter));
    // Heading rows carry category ids, which can equal a dish id, so they are skipped. A dish not
    // listed yet gives an empty string, which lets the wait below go on.
    const auto listed = [&](std::int64_t id) {
        const auto& rows = model->menuList()->rows();
        const auto row = std::ranges::find_if(rows, [&](const StaffMenuRow& r) { return !r.header && r.id == id; });
        return row != rows.end() ? row->name : QString();
    };
    // The list shows the Mongolian name although a Japanese one exists.
    ASSERT_TRUE(test::runUntil([&] { return listed(buuz) == QStringLiteral("Сүүлийн бууз"); }));
    test::runTask(model->addDish(buuz, ui.screen));
    // Two portions of a dish with one left: the draft accepts them and the refusal comes from the
    // send.
    test::runTask(model->addDish(buuz, ui.screen));
    send(*model);
    EXPECT_EQ(shownError(), listed(buuz) + QStringLiteral("：残り1点"));

    // Another refusal names its dish as the list does too.
    SnackBars::instance().dismiss();
    // Both portions are on one line, so a single remove empties the draft.
    model->remove(0);
    test::runTask(model->addDish(pie, ui.screen));
    // Marked sold out only after it was added, since a sold-out dish would not get into the draft.
    test::runTask(menu.setToday(pie, DishToday::soldOut, waiter));
    send(*model);
    EXPECT_EQ(shownError(), listed(pie) + QStringLiteral("は売り切れです"));
    EXPECT_TRUE(orderRows().empty());
}

TEST_F(StaffOrder, ADishWithOptionsIsAddedOnlyOnceTheyAreChosen)
{
    const std::int64_t sizes = test::runTask(menu.saveModifierGroup(
        {.name = LText::single(QStringLiteral("en"), QStringLiteral("Size")), .minSelect = 1, .maxSelect = 1,
         .options = {{.name = LText::single(QStringLiteral("en"), QStringLiteral("Small"))},
                     {.name = LText::single(QStringLiteral("en"), QStringLiteral("Large")), .priceDelta = 200}}},
        {}, owner));
    // The variable is called soup, but it is the pie, now given the size group.
    MenuItem soup = test::runTask(menu.snapshot()).item(pie).value();
    soup.modifierGroupIds = {sizes};
    test::runTask(menu.saveItem(soup, {}, owner));
    auto model = open(staffOrderHost(floor, menu, waiter));
    ASSERT_TRUE(test::runUntil([&] { return !model->menuList()->rows().empty() && model->draftList()->rowCount() == 0; }));

    // Not run to its end here: the task waits for the options dialog, which has to be closed
    // first.
    auto cancelling = model->addDish(pie, ui.screen);
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
    QMetaObject::invokeMethod(ui.openDialogs().back(), "close");
    test::runTask(std::move(cancelling));
    EXPECT_TRUE(model->empty());

    auto adding = model->addDish(pie, ui.screen);
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1; }));
    // Row 1 is Large, the second option of the only group.
    ui.openDialogs().back()->property("choice").value<OptionsChoice*>()->toggle(1);
    QMetaObject::invokeMethod(ui.control("add"), "clicked");
    test::runTask(std::move(adding));
    ASSERT_EQ(model->draftList()->rowCount(), 1);
    EXPECT_EQ(model->draftList()->data(model->draftList()->index(0), DraftList::OptionsRole).toString(),
              QStringLiteral("Large"));

    send(*model);
    const auto order = test::runTask(floor.order(orderRows().front().id));
    // The pie's 800 and the 200 for Large.
    EXPECT_EQ(order->lines.front().unitPrice, 1000);
}

TEST_F(StaffOrder, TheDialogSendsOnlyWithADraftAndClosesOnceTheOrderIsStored)
{
    bool closed = false;
    // A named lambda, because the coroutine reads its captures through the closure after the first
    // suspension; a temporary would be gone by then. The flag is set only when the dialog's task
    // has finished.
    const auto showingBody = [&]() -> QCoro::Task<> {
        auto showing = showStaffOrderDialog(ui.screen, table, staffOrderHost(floor, menu, waiter));
        co_await showing;
        closed = true;
    };
    auto showing = showingBody();
    ASSERT_TRUE(test::runUntil([&] { return ui.openDialogs().size() == 1 && ui.openDialogs().back()->property("loaded").toBool(); }));
    auto* model = ui.openDialogs().back()->property("model").value<StaffOrderModel*>();
    QObject* sendButton = ui.control("send");
    ASSERT_TRUE(sendButton);
    EXPECT_FALSE(sendButton->property("enabled").toBool());

    const QByteArray addTea = "add-" + QByteArray::number(qint64(tea));
    // The button is found by a name ending in the dish id, and it may appear later than the
    // dialog's loaded state.
    ASSERT_TRUE(test::runUntil([&] { return ui.control(addTea.constData()) != nullptr; }));
    QMetaObject::invokeMethod(ui.control(addTea.constData()), "clicked");
    ASSERT_TRUE(test::runUntil([&] { return sendButton->property("enabled").toBool(); }));
    // Taking the last line away must disable Send again.
    model->remove(0);
    EXPECT_TRUE(model->empty());
    EXPECT_FALSE(sendButton->property("enabled").toBool());

    // A press of the same dish within the double click of the first adds nothing.
    test::runUntil([] { return false; }, std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval()));
    QMetaObject::invokeMethod(ui.control(addTea.constData()), "clicked");
    ASSERT_TRUE(test::runUntil([&] { return sendButton->property("enabled").toBool(); }));
    QMetaObject::invokeMethod(sendButton, "clicked");
    // The dialog closes by itself here; nothing in the test closes it.
    ASSERT_TRUE(test::runUntil([&] { return closed; }));
    EXPECT_EQ(orderRows().size(), 1u);
}

} // namespace
} // namespace ostrel
