// The kitchen screen's socket: its state, its line moves, its end when the kitchen code changes.
#include "host/server/kitchen_screens.h"

#include "core/async/task.h"
#include "host/services/floor/floor_service.h"
#include "host/services/menu/menu_service.h"

#include <limits>

namespace ostrel {
namespace {

// The statuses the kitchen may move a line to.
std::optional<LineStatus> kitchenStatus(const Json& value)
{
    if (!value.is_string())
        return std::nullopt;
    const auto status = lineStatusFromName(fromUtf8(value.get<std::string>()));
    // Any other status gives none, and handle() then refuses the message.
    if (status == LineStatus::preparing || status == LineStatus::ready || status == LineStatus::served)
        return status;
    return std::nullopt;
}

std::optional<std::int64_t> lineIdOf(const Json& value)
{
    if (!value.is_number_integer())
        return std::nullopt;
    // A value above the signed range would turn negative when converted: 9223372036854775808 would
    // become -9223372036854775808. It is refused instead.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    return value.get<std::int64_t>();
}

// The state's payload: "orders" first, as the list's text, then the other members.
std::string payloadText(const std::string& orders, const Json& others)
{
    const std::string rest = dumpJson(others);
    // Cuts the opening brace off the encoded members and puts the orders in front: `[]` and
    // `{"time":5}` become `{"orders":[],"time":5}`. `others` needs at least one member, or the
    // comma would stand right before the closing brace.
    return R"({"orders":)" + orders + ',' + rest.substr(1);
}

} // namespace

KitchenScreens::KitchenScreens(FloorService& floor, MenuService& menu)
    : m_floor(floor), m_menu(menu), m_sockets(QStringLiteral("Kitchen"), [this](Envelope e) { return handle(std::move(e)); })
{
}

QCoro::Task<> KitchenScreens::connect(std::shared_ptr<PhoneLink> link)
{
    // The link joins the set before a build can run, so a build for all screens includes it.
    // m_opened holds it weakly, and a screen that is gone by then is skipped.
    m_sockets.add(link);
    m_opened.push_back(link);
    buildSoon();
    co_return;
}

void KitchenScreens::onEvent(const HostEvent& event)
{
    if (std::holds_alternative<KitchenCodeRenewed>(event)) {
        spawn(closeAll());
        return;
    }
    if (std::holds_alternative<OrderLinesChanged>(event) || std::holds_alternative<OrderStatusChanged>(event)
        || std::holds_alternative<OrderPlaced>(event) || std::holds_alternative<MenuChanged>(event)
        || std::holds_alternative<TableClosed>(event) || std::holds_alternative<TableChanged>(event)) {
        m_changed = true;
        buildSoon();
    }
}

void KitchenScreens::buildSoon()
{
    // While a build is posted or running, callers only leave their mark in m_changed or m_opened,
    // and the loop in buildStates() picks it up.
    if (m_building)
        return;
    m_building = true;
    // Posted behind the events already on their way: one change raises two (an order, then its
    // table), and both are in the state built after them.
    QMetaObject::invokeMethod(&m_soon, [this] { spawn(buildStates()); }, Qt::QueuedConnection);
}

QCoro::Task<> KitchenScreens::buildStates()
{
    // Clears the flag however the coroutine ends; left set, it would keep buildSoon() from ever
    // posting another build.
    struct Done {
        bool& building;
        ~Done() { building = false; }
    } done{m_building};
    // Both marks can be set again while a send is waiting, so they are checked after each one.
    // Nothing suspends between the last check and the clearing of m_building, so no mark is lost
    // in between.
    while (m_changed || !m_opened.empty()) {
        std::vector<std::shared_ptr<PhoneLink>> to;
        // The mark is taken before the orders are read: a change that arrives during the reading
        // sets it anew and brings another round.
        if (std::exchange(m_changed, false)) {
            // A state for all screens serves the newly opened ones too, so they need no second
            // one.
            m_opened.clear();
            to = m_sockets.links();
        } else {
            for (const auto& opened : std::exchange(m_opened, {}))
                if (auto link = opened.lock())
                    to.push_back(std::move(link));
        }
        // A failed build leaves the next change its own.
        try {
            auto sending = sendState(std::move(to));
            co_await sending;
        } catch (...) {
            reportError(std::current_exception());
        }
    }
}

QCoro::Task<> KitchenScreens::sendState(std::vector<std::shared_ptr<PhoneLink>> to)
{
    if (to.empty())
        co_return;
    auto reading = m_floor.kitchenOrders();
    const std::vector<Order> orders = co_await reading;
    auto snapshotting = m_menu.snapshot();
    const MenuSnapshot menu = co_await snapshotting;

    Json categories = Json::array();
    for (const MenuCategory& c : menu.categories)
        categories.push_back({{"id", c.id}, {"name", c.name.toJson()}});
    Json itemCategories = Json::object();
    for (const MenuItem& i : menu.items)
        itemCategories[std::to_string(i.id)] = i.categoryId;
    const Json others = {{"categories", std::move(categories)},
                         {"itemCategories", std::move(itemCategories)},
                         {"language", utf8(menu.settings.defaultLanguage)},
                         {"restaurant", utf8(menu.settings.name)},
                         {"time", QDateTime::currentMSecsSinceEpoch()}};
    const Envelope state{.type = QStringLiteral("kitchen.state")};
    // Encoded once for all the screens. Unchanged orders reuse their kept texts, while the menu
    // members and the time are built anew for each state.
    const QByteArray text = QByteArray::fromStdString(state.encode(payloadText(m_orderTexts.listText(orders), others)));
    for (const auto& link : to)
        link->addLatest(text);
}

QCoro::Task<Json> KitchenScreens::handle(Envelope envelope)
{
    if (envelope.type == u"ping")
        co_return Json::object();
    if (envelope.type == u"kitchen.line" && envelope.payload.is_object()) {
        // A missing member reads as null, which both readers turn into none, so an incomplete
        // message ends in the refusal below just like an unknown type.
        const auto lineId = lineIdOf(envelope.payload.value("lineId", Json()));
        const auto status = kitchenStatus(envelope.payload.value("status", Json()));
        if (lineId && status) {
            auto moving = m_floor.setLineStatus(*lineId, *status, LineMove{.byKitchen = true});
            // Waiting here lets a refusal from the floor service reach the sender in place of the
            // empty answer.
            co_await moving;
            co_return Json::object();
        }
    }
    refuse(refusals::kBadRequest, QStringLiteral("Unknown message ") + envelope.type);
}

} // namespace ostrel
