#pragma once

#include "core/async/stream.h"
#include "core/models/menu_snapshot.h"
#include "core/models/orders.h"
#include "host/services/floor/floor_service.h"
#include "host/ui/kit/busy_state.h"
#include "host/ui/order/draft_list.h"
#include "host/ui/order/staff_menu_list.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ostrel {

class MenuService;

// What the staff order dialog needs of the host.
struct StaffOrderHost {
    // The menu now and after every change.
    Stream<MenuSnapshot> menus;
    // The floor service's order intake.
    std::function<QCoro::Task<Order>(std::int64_t tableId, OrderRequest request, OrderSubmission options)> submit;
    // The signed-in staff member; none while nobody is signed in.
    std::optional<std::int64_t> staffId;
};

[[nodiscard]] StaffOrderHost staffOrderHost(FloorService& floor, MenuService& menu, std::optional<std::int64_t> staffId);

// The staff order dialog of one table: the live menu, the draft, and sending it to the kitchen.
// The draft keeps one order id until a send succeeds, so sending again after a failure that
// came once the order was stored gives that order back instead of storing it twice; changes
// made to the draft in between are then reported as not sent.
class StaffOrderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by showStaffOrderDialog")
    Q_PROPERTY(bool loaded READ loaded NOTIFY menuArrived)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY draftChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    Q_PROPERTY(StaffMenuList* menuList READ menuList CONSTANT)
    Q_PROPERTY(DraftList* draftList READ draftList CONSTANT)
    Q_PROPERTY(ostrel::BusyState* busy READ busy CONSTANT)

public:
    StaffOrderModel(std::int64_t tableId, StaffOrderHost host, QObject* parent = nullptr);

    [[nodiscard]] bool loaded() const { return m_menu != nullptr; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool sending() const { return m_sending.busy(); }
    [[nodiscard]] bool empty() const { return m_drafts.draft().isEmpty(); }
    [[nodiscard]] bool canSend() const { return !empty() && !sending(); }
    [[nodiscard]] StaffMenuList* menuList() { return &m_menuList; }
    [[nodiscard]] DraftList* draftList() { return &m_drafts; }
    [[nodiscard]] BusyState* busy() { return &m_sending; }
    [[nodiscard]] const StaffOrderDraft& draft() const { return m_drafts.draft(); }

    // `context` is the dialog: the options dialog opens over it, failures show while it is there.
    Q_INVOKABLE void add(qint64 dishId, QQuickItem* context);
    Q_INVOKABLE void setQuantity(int row, int quantity);
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void send(QQuickItem* context);

    QCoro::Task<> addDish(std::int64_t dishId, QPointer<QQuickItem> context);
    QCoro::Task<> sendDraft(QPointer<QQuickItem> context);

Q_SIGNALS:
    void menuArrived();
    void errorChanged();
    void sendingChanged();
    void draftChanged();
    void canSendChanged();
    // The order is stored: the dialog closes.
    void sent();

private:
    void showMenu(const MenuSnapshot& menu);
    void draftEdited();
    QCoro::Task<> submitDraft();

    std::int64_t m_tableId = 0;
    StaffOrderHost m_host;
    std::shared_ptr<const MenuSnapshot> m_menu;
    QString m_error;
    BusyState m_sending;
    QString m_orderId;
    // A send of this order id failed: it may be stored all the same.
    bool m_failedOnce = false;
    StaffMenuList m_menuList;
    DraftList m_drafts;
    Subscription m_listening;
};

// The staff order dialog for a table; completes when it has closed.
QCoro::Task<> showStaffOrderDialog(QPointer<QQuickItem> context, std::int64_t tableId, StaffOrderHost host);

} // namespace ostrel
