#pragma once

#include "host/server/kitchen_order_texts.h"
#include "host/server/socket_set.h"
#include "host/services/host_events.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>
#include <vector>

namespace ostrel {

class FloorService;
class MenuService;

// The kitchen screens' sockets: each gets the kitchen's whole state when it opens and after
// every change that concerns the kitchen, and may move order lines forward. One state is built at
// a time; changes meanwhile build one more after it, so a busy host sends the newest board, never
// a backlog of them.
class KitchenScreens {
public:
    KitchenScreens(FloorService& floor, MenuService& menu);

    // A screen whose socket has just opened.
    QCoro::Task<> connect(std::shared_ptr<PhoneLink> link);
    void onEvent(const HostEvent& event);
    QCoro::Task<> closeAll() { return m_sockets.closeAll(); }
    [[nodiscard]] std::size_t count() const { return m_sockets.size(); }

private:
    // Builds a state once the events raised together with this one have arrived.
    void buildSoon();
    QCoro::Task<> buildStates();
    QCoro::Task<> sendState(std::vector<std::shared_ptr<PhoneLink>> to);
    QCoro::Task<Json> handle(Envelope envelope);

    FloorService& m_floor;
    MenuService& m_menu;
    SocketSet m_sockets;
    KitchenOrderTexts m_orderTexts;
    // Every screen needs the state again; the screens that opened since the last one was built.
    bool m_changed = false;
    std::vector<std::weak_ptr<PhoneLink>> m_opened;
    bool m_building = false;
    // Owns the posted start of a build, which dies with it.
    QObject m_soon;
};

} // namespace ostrel
