#pragma once

#include "host/server/kitchen_order_texts.h"
#include "host/server/socket_set.h"
#include "host/services/host_events.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace ostrel {

class FloorService;
class MenuService;

// The kitchen screens' sockets: each gets the kitchen's whole state when it opens and after
// every change that concerns the kitchen, and may move order lines forward.
class KitchenScreens {
public:
    KitchenScreens(FloorService& floor, MenuService& menu);

    // A screen whose socket has just opened.
    QCoro::Task<> connect(std::shared_ptr<PhoneLink> link);
    void onEvent(const HostEvent& event);
    QCoro::Task<> closeAll() { return m_sockets.closeAll(); }
    [[nodiscard]] std::size_t count() const { return m_sockets.size(); }

private:
    QCoro::Task<> sendState(std::vector<std::shared_ptr<PhoneLink>> to);
    QCoro::Task<Json> handle(Envelope envelope);

    FloorService& m_floor;
    MenuService& m_menu;
    SocketSet m_sockets;
    KitchenOrderTexts m_orderTexts;
};

} // namespace ostrel
