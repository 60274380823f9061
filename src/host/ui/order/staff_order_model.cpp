// The staff order dialog's view model: live menu, draft lines and sending to the kitchen.
#include "host/ui/order/staff_order_model.h"

#include "core/async/task.h"
#include "core/protocol.h"
#include "core/refused_action.h"
#include "host/services/menu/menu_service.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/error_text.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/order/options_choice.h"

#include <QQmlEngine>

#include <algorithm>

namespace ostrel {

namespace {

// The stored order has exactly the request's lines.
[[nodiscard]] bool holds(const Order& stored, const OrderRequest& request)
{
    // Lines are compared in pairs and in order, so another line count or sequence gives false.
    // Dish, quantity and options decide; names and prices play no part.
    return std::ranges::equal(stored.lines, request.lines, [](const OrderLine& line, const OrderRequestLine& asked) {
        std::vector<std::int64_t> options;
        for (const SelectedModifier& option : line.modifiers)
            options.push_back(option.optionId);
        std::vector<std::int64_t> wanted = asked.optionIds;
        // Both lists are sorted copies, so options 3, 1 match 1, 3, while 1, 1 still differs from
        // 1.
        std::ranges::sort(options);
        std::ranges::sort(wanted);
        return line.itemId == asked.itemId && line.qty == asked.qty && options == wanted;
    });
}

} // namespace

StaffOrderHost staffOrderHost(FloorService& floor, MenuService& menu, std::optional<std::int64_t> staffId)
{
    // The submit function holds the floor service by reference, so the service must outlive the
    // host and the model that takes it over.
    return {.menus = menu.watchMenu(),
            .submit = [&floor](std::int64_t tableId, OrderRequest request, OrderSubmission options) {
                return floor.submitOrder(tableId, std::move(request), std::move(options));
            },
            .staffId = staffId};
}

StaffOrderModel::StaffOrderModel(std::int64_t tableId, StaffOrderHost host, QObject* parent)
    : QObject(parent), m_tableId(tableId), m_host(std::move(host)), m_orderId(newId())
{
    // The two lists are members as well as children. Member destructors run before QObject deletes
    // its children and take them off the child list, so neither is deleted twice.
    m_menuList.setParent(this);
    m_drafts.setParent(this);
    connect(&m_sending, &BusyState::busyChanged, this, [this] {
        Q_EMIT sendingChanged();
        Q_EMIT canSendChanged();
    });
    // Both handlers use this model directly. Their subscription is the last member, so it is
    // destroyed before the menu, lists and error text they touch.
    m_listening = m_host.menus.listen([this](const MenuSnapshot& menu) { showMenu(menu); },
                                      [this](std::exception_ptr error) {
                                          // The last menu stays in place, so dishes can still be
                                          // added from it while the error shows.
                                          m_error = errorText(error);
                                          Q_EMIT errorChanged();
                                      });
}

void StaffOrderModel::showMenu(const MenuSnapshot& menu)
{
    // Lines already in the draft stay as they are; the intake judges them when they are sent.
    m_menu = std::make_shared<const MenuSnapshot>(menu);
    m_menuList.show(*m_menu);
    m_drafts.setMenu(m_menu);
    if (!m_error.isEmpty()) {
        m_error.clear();
        Q_EMIT errorChanged();
    }
    Q_EMIT menuArrived();
}

void StaffOrderModel::add(qint64 dishId, QQuickItem* context)
{
    runAction(
        this, QStringLiteral("add") + u' ' + QString::number(dishId), [=, this] { return addDish(dishId, context); },
        ActionHold::whileRunning);
}

void StaffOrderModel::setQuantity(int row, int quantity)
{
    // No draftEdited here: a line keeps a quantity of at least 1, so this can change neither empty
    // nor canSend.
    m_drafts.setQuantity(row, quantity);
}

void StaffOrderModel::remove(int row)
{
    m_drafts.remove(row);
    draftEdited();
}

void StaffOrderModel::send(QQuickItem* context)
{
    runAction(this, QStringLiteral("send"), [=, this] { return sendDraft(context); });
}

void StaffOrderModel::draftEdited()
{
    // canSend is worked out from empty, so an edit has to announce both.
    Q_EMIT draftChanged();
    Q_EMIT canSendChanged();
}

QCoro::Task<> StaffOrderModel::addDish(std::int64_t dishId, QPointer<QQuickItem> context)
{
    if (!m_menu)
        co_return;
    // showMenu may replace m_menu while the options dialog is open. This copy keeps the snapshot
    // the dish was found in alive until the coroutine ends.
    const std::shared_ptr<const MenuSnapshot> menu = m_menu;
    const auto dish = menu->item(dishId);
    // The press may come from a row the latest menu no longer offers, so the dish is judged again
    // here.
    if (!dish || dishOffer(*menu, *dish) != DishOffer::add)
        co_return;
    std::vector<std::int64_t> optionIds;
    if (auto groups = menu->groupsFor(*dish); !groups.empty()) {
        QPointer<StaffOrderModel> self(this);
        auto asking = pickOptions(context, *dish, std::move(groups), menu->settings.defaultLanguage,
                                  menu->settings.money());
        const auto chosen = co_await asking;
        // The model may be gone once the dialog closes, so self is tested before any member is
        // used. No answer adds nothing.
        if (!self || !chosen)
            co_return;
        optionIds = *chosen;
    }
    m_drafts.add(*dish, std::move(optionIds));
    draftEdited();
}

QCoro::Task<> StaffOrderModel::sendDraft(QPointer<QQuickItem> context)
{
    // This also stops a second send while the first is running, since canSend is false while
    // m_sending is busy.
    if (!canSend())
        co_return;
    auto sending = m_sending.runBusy([this, context] { return guard(QPointer<QObject>(context.data()), submitDraft()); });
    co_await sending;
}

QCoro::Task<> StaffOrderModel::submitDraft()
{
    // Hiding the dialog is not enough: nothing is sent in nobody's name.
    if (!m_host.staffId)
        throw RefusedAction("Sign in to send orders");
    QPointer<StaffOrderModel> self(this);
    // A copy taken before the wait: the draft may be edited meanwhile, and holds needs what was
    // really asked for.
    const OrderRequest request = m_drafts.draft().request(m_orderId);
    auto submitting = m_host.submit(m_tableId, request, {.source = OrderSource::staff, .staffId = m_host.staffId});
    std::optional<Order> stored;
    try {
        Order order = co_await submitting;
        stored = std::move(order);
    } catch (...) {
        // Remembered for the next try with the same id, then rethrown so that guard gets the
        // failure.
        if (self)
            m_failedOnce = true;
        throw;
    }
    if (!self)
        co_return;
    // A failed send may have been stored after all; the draft edited since then is not in it.
    const bool editsLost = m_failedOnce && !holds(*stored, request);
    // The stored order has used up its id, so a further send needs a new one. Example: a send of 2
    // fails though it was stored, staff raise it to 3 and send again; the stored 2 comes back,
    // holds is false and editsLost is set.
    m_orderId = newId();
    m_failedOnce = false;
    // The id and the flag are already reset when the dialog hears of it, and after this signal
    // just the local editsLost is read.
    Q_EMIT sent();
    if (editsLost)
        throw RefusedAction("The order was already sent before your last changes. Add them again.");
}

QCoro::Task<> showStaffOrderDialog(QPointer<QQuickItem> context, std::int64_t tableId, StaffOrderHost host)
{
    // Deleted after the dialog, whose bindings read it until then.
    auto* model = new StaffOrderModel(tableId, std::move(host));
    // The model has no parent, so without this the QML engine could take it over and collect it
    // while the dialog still uses it.
    QQmlEngine::setObjectOwnership(model, QQmlEngine::CppOwnership);
    auto showing = openDialog(context, QStringLiteral("Ostrel.Order.StaffOrderDialog"),
                              {{QStringLiteral("model"), QVariant::fromValue(model)}});
    co_await showing;
    model->deleteLater();
}

} // namespace ostrel
