// The bill panel's view model over the host's live table overviews.
#include "host/ui/table/bill_panel_model.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/bill/bill_desk.h"
#include "host/ui/bill/discount_dialog_model.h"
#include "host/ui/bill/payment_dialog_model.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/files.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/table/table_detail_rules.h"

namespace ostrel {

namespace {

// Asks, then closes only the bill the question showed; when it changed meanwhile, says what it is
// now and asks again.
QCoro::Task<> closeAfterAsking(QPointer<QQuickItem> context, QPointer<BillPanelModel> panel, FloorService& floor,
                               const PhoneActivity& phones, std::int64_t tableId, QString label, BillSeen shown,
                               MoneyFormat money, std::optional<std::int64_t> staffId)
{
    // The group is looked up once, while the phones choosing at its tables are asked for anew
    // before each question below.
    auto grouping = floor.groupOf(tableId);
    const std::vector<std::int64_t> group = co_await grouping;
    QString changed;
    // Each round puts one question and tries to close once. The loop ends when the answer is no,
    // when the closing succeeds or when the screen item is gone.
    while (context) {
        CloseQuestion question = closeQuestion(phones.choosingAt(group), shown.remaining, label, money);
        if (!changed.isEmpty())
            question.message = changed + QStringLiteral("\n\n") + question.message;
        auto asking = confirm(context, question.title, question.message, question.action, {}, question.danger);
        if (!co_await asking || !context)
            co_return;
        // Carries the refusal out of the handler, since co_await is not allowed inside a catch
        // block and the next round has to wait for an answer. Exceptions other than BillChanged
        // leave the coroutine.
        std::optional<BillSeen> now;
        try {
            auto closing = floor.closeVisit(tableId, staffId, shown);
            co_await closing;
        } catch (const BillChanged& refusal) {
            now = refusal.now;
        }
        if (!now)
            break;
        // If the question showed 2000 unpaid for visit 7 and the refusal says 2500 for visit 7,
        // the new amount is named; if it says visit 8, the text speaks of another visit.
        changed = now->visitId == shown.visitId
                      ? hs(QStringLiteral("The bill changed while you were asked: {amount} is unpaid now."),
                           {{"amount", money(now->remaining)}})
                      : hs(QStringLiteral("Another visit started at this table while you were asked."));
        // The next attempt must carry the bill the next question shows; with the old one it would
        // be refused again.
        shown = *now;
    }
    if (!context)
        co_return;
    showToast(context.get(), hs(QStringLiteral("Table {table} is free"), {{"table", label}}));
    // The panel is tracked apart from context, as either may be destroyed while the other lives.
    if (panel)
        Q_EMIT panel->tableClosed();
}

QCoro::Task<> clearTipThenSay(QPointer<QQuickItem> context, FloorService& floor, std::int64_t visitId,
                              std::optional<std::int64_t> staffId)
{
    // A failure leaves the coroutine here, so the toast appears only after the tip was really
    // cleared.
    auto clearing = floor.clearTip(visitId, staffId);
    co_await clearing;
    showToast(context.get(), hs(QStringLiteral("Tip removed")));
}

} // namespace

BillPanelModel::BillPanelModel(QObject* parent) : BillPanelModel(HostProviders::instance(), parent) {}

// Sorts the sources by what they affect. The watched table goes through readOverview(), the print
// settings matter only to canPrint(), and the restaurant, session and core feed the payment list's
// money format, rights and services, so a change in one of them builds that list anew.
BillPanelModel::BillPanelModel(HostProviders& host, QObject* parent)
    : QObject(parent), m_host(host), m_watch(new TableWatch(host, this))
{
    connect(m_watch, &TableWatch::changed, this, &BillPanelModel::readOverview);
    connect(host.printSettingsStore(), &LiveStore::changed, this, &BillPanelModel::changed);
    connect(host.restaurantStore(), &LiveStore::changed, this, &BillPanelModel::rebuildDesk);
    connect(host.session(), &StaffSession::changed, this, &BillPanelModel::rebuildDesk);
    connect(&host, &HostProviders::coreChanged, this, &BillPanelModel::rebuildDesk);
    // Run once by hand, as a core that is already open may not signal again.
    rebuildDesk();
}

void BillPanelModel::setTableId(qint64 id)
{
    if (id == m_tableId)
        return;
    m_tableId = id;
    // Forgets the previous table's overview before the watch moves, so readOverview() compares
    // what arrives with nothing and not with another table.
    m_shown = std::nullopt;
    m_watch->setTableId(id);
    followBill();
    Q_EMIT changed();
}

void BillPanelModel::readOverview()
{
    const std::optional<TableOverview>& shown = m_watch->current();
    // Most changes of the floor leave this table as it was.
    if (shown == m_shown)
        return;
    m_shown = shown;
    // The payment list and an open payment dialog get the new bill before changed is emitted, so
    // they agree with what QML then reads.
    followBill();
    Q_EMIT changed();
}

MoneyFormat BillPanelModel::money() const
{
    // Until the settings are there, amounts use the format of default-constructed settings.
    const auto& settings = m_host.restaurant().current();
    return settings ? settings->money() : RestaurantSettings{}.money();
}

bool BillPanelModel::canManage() const
{
    return m_host.session()->canManage();
}

void BillPanelModel::rebuildDesk()
{
    // QML may still read the old list until it hears of the new one.
    if (m_payments)
        m_payments->deleteLater();
    // Without an open core the pointer stays null, which followBill() tests for; a new list is a
    // child of the panel.
    m_payments = nullptr;
    if (HostCore* core = m_host.openCore())
        m_payments = new PaymentListModel(billDesk(core->floor, m_host.staffId(), canManage()), money(), this);
    // Fills the new list with the current bill before QML is told to switch to it.
    followBill();
    Q_EMIT paymentsChanged();
    Q_EMIT changed();
}

void BillPanelModel::followBill()
{
    // Brings the payment list and the model of a payment being entered up to the current bill.
    // Without a visit neither is touched, so both keep the last bill they were given.
    const auto& shown = overview();
    if (m_payments && shown && shown->visit)
        m_payments->setBill(shown->visit->id, shown->paid);
    if (m_paying && shown && shown->visit)
        m_paying->follow(paymentInputs(*shown, money()));
}

QString BillPanelModel::itemsText() const
{
    const auto& shown = overview();
    return money()(shown ? shown->totals.itemsTotal : 0);
}

QString BillPanelModel::discountLabel() const
{
    const auto& shown = overview();
    if (!shown || shown->totals.discount <= 0)
        return {};
    // With the reason "Birthday" the label reads "Discount · Birthday"; without a reason or a
    // visit the separator is left out too.
    const QString reason = shown->visit ? shown->visit->discountReason : QString();
    return hs(QStringLiteral("Discount")) + (reason.isEmpty() ? QString() : QStringLiteral(" · ") + reason);
}

QString BillPanelModel::discountText() const
{
    const auto& shown = overview();
    // The amount is negated for display: a discount of 500 is formatted as -500. Without a
    // discount the text is empty rather than a zero amount.
    return shown && shown->totals.discount > 0 ? money()(-shown->totals.discount) : QString();
}

QString BillPanelModel::tipText() const
{
    const auto& shown = overview();
    return shown && shown->totals.tip > 0 ? money()(shown->totals.tip) : QString();
}

bool BillPanelModel::canRemoveTip() const
{
    const auto& shown = overview();
    // Besides a tip this needs an open visit, whose id clearTip() uses, and staff who may manage.
    return shown && shown->totals.tip > 0 && shown->visit && canManage();
}

QString BillPanelModel::totalText() const
{
    const auto& shown = overview();
    return money()(shown ? shown->totals.total : 0);
}

QString BillPanelModel::paidText() const
{
    const auto& shown = overview();
    return money()(shown ? shown->paid : 0);
}

QString BillPanelModel::remainingText() const
{
    const auto& shown = overview();
    return money()(shown ? remainingOf(*shown) : 0);
}

bool BillPanelModel::nothingRemains() const
{
    const auto& shown = overview();
    // A table not loaded yet is not settled: this is false then, although remainingText() already
    // shows a zero amount.
    return shown && remainingOf(*shown) == 0;
}

QString BillPanelModel::overpaidText() const
{
    const auto& shown = overview();
    // With 5500 paid on a total of 5000 the text names 500; paying exactly the total gives no
    // text.
    if (!shown || shown->paid <= shown->totals.total)
        return {};
    return hs(QStringLiteral("Overpaid by {amount}"), {{"amount", money()(shown->paid - shown->totals.total)}});
}

bool BillPanelModel::visitOpen() const
{
    const auto& shown = overview();
    return shown && shown->visit;
}

QVariantList BillPanelModel::shares() const
{
    QVariantList list;
    const auto& shown = overview();
    // A single share would split nothing, so a list appears only from two shares on.
    if (!shown || shown->shares.size() < 2)
        return list;
    for (const GuestShare& share : shown->shares)
        list.append(QVariantMap{{QStringLiteral("label"), shareLabel(share)}, {QStringLiteral("amount"), money()(share.amount)}});
    return list;
}

bool BillPanelModel::paidInFull() const
{
    const auto& shown = overview();
    // nothingRemains() must come first, since it is true only when there is an overview to
    // dereference. The second test keeps a bill of zero with no payment from counting as paid.
    return nothingRemains() && shown->paid > 0;
}

bool BillPanelModel::canPrint() const
{
    // False until the print settings are loaded, and after that as long as they name no bill
    // printer.
    const auto& settings = m_host.printSettings().current();
    return settings && settings->billPrinter().has_value();
}

void BillPanelModel::takePayment(QQuickItem* context)
{
    runAction(this, QStringLiteral("takePayment"), [=, this] { return recordPayment(context); });
}

void BillPanelModel::close(QQuickItem* context)
{
    runAction(this, QStringLiteral("close"), [=, this] { return closeTable(context); });
}

void BillPanelModel::removeTip(QQuickItem* context)
{
    runAction(this, QStringLiteral("removeTip"), [=, this] { return clearTip(context); });
}

void BillPanelModel::giveDiscount(QQuickItem* context)
{
    const auto& shown = overview();
    HostCore* core = m_host.openCore();
    if (!shown || !shown->visit || !core)
        return;
    // The lambda owns copies of the visit, the format and the desk, because shown refers to an
    // overview that the next change of the floor can replace.
    runAction(this, QStringLiteral("giveDiscount"),
              [context, visit = *shown->visit, format = money(), desk = billDesk(core->floor, m_host.staffId(), canManage())] {
                  return showDiscountDialog(context, visit, format, desk);
              });
}

void BillPanelModel::printBill(QQuickItem* context)
{
    HostCore* core = m_host.openCore();
    if (!core)
        return;
    // The table's id is copied now, so moving the panel to another table doesn't change which bill
    // is printed. context is held as a QPointer because printing may outlast the screen item.
    spawn(m_printing.runBusy([context = QPointer<QObject>(context), &printing = core->printing, tableId = std::int64_t(m_tableId)] {
        return printWithFeedback(context, [&printing, tableId] { return printing.printBill(tableId); });
    }));
}

QCoro::Task<> BillPanelModel::recordPayment(QPointer<QQuickItem> context)
{
    const std::optional<TableOverview> shown = overview();
    HostCore* core = m_host.openCore();
    if (!shown || !shown->visit || !core)
        co_return;
    auto* model = new PaymentDialogModel(paymentInputs(*shown, money()));
    // Set before the dialog runs, so that followBill() can pass on a bill that changes while the
    // payment is being entered.
    m_paying = model;
    // The qualified name is needed: inside the class a plain recordPayment would find this member
    // and not the free function.
    auto recording = ostrel::recordPayment(context, billDesk(core->floor, m_host.staffId(), canManage()), shown->visit->id, model);
    co_await recording;
}

QCoro::Task<> BillPanelModel::closeTable(QPointer<QQuickItem> context)
{
    // The whole flow counts as busy, with its question and repeated attempts, not just the call
    // that closes the visit.
    auto running = m_closing.runBusy([this, context] { return closeFlow(context); });
    co_await running;
}

QCoro::Task<> BillPanelModel::closeFlow(QPointer<QQuickItem> context)
{
    const std::optional<TableOverview> shown = overview();
    HostCore* core = m_host.openCore();
    if (!shown || !core)
        co_return;
    // Unlike payments and tips, closing doesn't need a visit: a table without one is closed with
    // an empty visitId. These two values are what the user is asked about, and closeVisit()
    // receives them to notice a change.
    const BillSeen seen{.visitId = shown->visit ? std::optional(shown->visit->id) : std::nullopt, .remaining = remainingOf(*shown)};
    // The panel is handed over as a QPointer, and the label, amounts and staff id by value, so the
    // question doesn't depend on the overview it came from.
    auto guarding = guard(context.get(), closeAfterAsking(context, this, core->floor, core->phones, shown->table.id,
                                                          shown->table.label, seen, money(), m_host.staffId()));
    co_await guarding;
}

QCoro::Task<> BillPanelModel::clearTip(QPointer<QQuickItem> context)
{
    const std::optional<TableOverview> shown = overview();
    HostCore* core = m_host.openCore();
    if (!shown || !shown->visit || !core)
        co_return;
    // The visit's id is fixed here, so the request stays with this visit even if another one
    // starts at the table meanwhile.
    auto guarding = guard(context.get(), clearTipThenSay(context, core->floor, shown->visit->id, m_host.staffId()));
    co_await guarding;
}

} // namespace ostrel
