// One order card: its texts from the live order list and the staff's steps and line changes.
#include "host/ui/orders/order_card_model.h"

#include "core/async/task.h"
#include "core/refused_action.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/files.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/labels.h"
#include "host/ui/kit/list_steps.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/kit/wait_timer.h"
#include "host/ui/orders/order_rules.h"
#include "host/ui/root/host_providers.h"

namespace ostrel {

namespace {

constexpr const char* kFreeNeedsManager = "Only an owner or a manager can make a dish free";
// The upper limit of the quantity question; setLineQty passes on whatever it is given.
constexpr int kMaxLineQty = 99;

bool isLive(LineStatus status)
{
    return status != LineStatus::rejected && status != LineStatus::cancelled;
}

QVariantMap menuEntry(const QString& text, const QString& value)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("value"), value}};
}

// Each entry's value comes back through lineAction as a plain word. runLineAction tries "qty",
// "cancel", "free" and "charge" first and reads anything else as a status name, so a new word
// needs a branch there.
QVariantList lineMenu(const OrderLine& line, bool canManage)
{
    QVariantList menu;
    for (const LineStatus status : {LineStatus::accepted, LineStatus::preparing, LineStatus::ready, LineStatus::served})
        menu << menuEntry(hs(QStringLiteral("Mark as {status}"), {{QStringLiteral("status"), hs(lineStatusLabel(status))}}),
                          lineStatusName(status));
    menu << menuEntry({}, {});
    menu << menuEntry(hs(QStringLiteral("Change quantity")), QStringLiteral("qty"));
    menu << menuEntry(hs(QStringLiteral("Remove item")), QStringLiteral("cancel"));
    // At most one of the two entries appears, depending on whether the line already has a reason
    // for being free. Without manager rights neither does.
    if (canManage && !line.freeReason)
        menu << menuEntry(hs(QStringLiteral("Make free")), QStringLiteral("free"));
    if (canManage && line.freeReason)
        menu << menuEntry(hs(QStringLiteral("Charge again")), QStringLiteral("charge"));
    return menu;
}

// Until the settings have arrived this gives a default object, so callers need no null check. The
// result is a reference into the current settings: use it at once and don't keep it across a wait.
const RestaurantSettings& restaurantOf(HostProviders& host)
{
    static const RestaurantSettings none;
    const auto& current = host.restaurant().current();
    return current ? *current : none;
}

QString optionNames(const OrderLine& line, const QString& language)
{
    QStringList names;
    for (const SelectedModifier& option : line.modifiers)
        names << option.name.of(language);
    return names.join(QStringLiteral(", "));
}

} // namespace

// From QML, the card reads the host's book until it is given another, and keeps a book's list
// loading only once its properties are set: a card given a table's book never loads every order.
OrderCardModel::OrderCardModel(QObject* parent)
    : OrderCardModel(HostProviders::instance(), ListSteps::shared(), false, parent)
{
}

// A card made from C++ gets no componentComplete call from the QML engine, so it counts as
// complete and starts using the book's list straight away.
OrderCardModel::OrderCardModel(HostProviders& host, ListSteps& steps, QObject* parent)
    : OrderCardModel(host, steps, true, parent)
{
}

// Members are initialised in the order they are declared, and m_orders calls use() on m_book, so
// m_book must stay declared before it.
OrderCardModel::OrderCardModel(HostProviders& host, ListSteps& steps, bool complete, QObject* parent)
    : QObject(parent), m_host(host), m_complete(complete), m_book(&OpenOrderBook::of(host)),
      m_orders(complete ? m_book->use() : StoreUse()), m_steps(steps), m_lineList(new KeyedRows({"entry"}, this))
{
    // Money format, language, printer and the manager entries come from these stores and the
    // session, not from the order. Changes of the order itself arrive through orderUpdated, which
    // the book calls on its watchers.
    for (LiveStore* store : {host.restaurantStore(), host.printSettingsStore()})
        connect(store, &LiveStore::changed, this, &OrderCardModel::showChange);
    connect(host.session(), &StaffSession::changed, this, &OrderCardModel::showChange);
    // Only the time since the order came moves with the clock.
    connect(&host, &HostProviders::clockChanged, this, &OrderCardModel::agoChanged);
}

OrderCardModel::~OrderCardModel()
{
    // The book is held by a QPointer and may have been destroyed first; then there is nothing left
    // to unwatch.
    if (m_book)
        m_book->unwatch(m_orderId, this);
}

void OrderCardModel::componentComplete()
{
    // From here on setBook takes up a new book's list itself. Until now it just noted the book, so
    // the one used here is the last one set.
    m_complete = true;
    if (m_book)
        m_orders = m_book->use();
}

void OrderCardModel::setBook(QObject* object)
{
    // Null, or an object that is not a book, falls back to the host's book, so m_book is not left
    // empty by a bad value.
    OpenOrderBook* book = qobject_cast<OpenOrderBook*>(object);
    if (!book)
        book = &OpenOrderBook::of(m_host);
    if (book == m_book)
        return;
    // The old book has to forget this card before m_book changes, or it would keep a pointer that
    // the destructor no longer takes back.
    if (m_book)
        m_book->unwatch(m_orderId, this);
    m_book = book;
    m_book->watch(m_orderId, this);
    // The assignment also replaces the use of the previous book's list.
    if (m_complete)
        m_orders = m_book->use();
    Q_EMIT bookChanged();
    orderUpdated();
}

void OrderCardModel::setOrderId(const QString& id)
{
    if (id == m_orderId)
        return;
    // This must run while m_orderId still holds the old id, since the watch is given up under that
    // id.
    if (m_book) {
        m_book->unwatch(m_orderId, this);
        m_book->watch(id, this);
    }
    // The getters look the order up by this id, so it is set before the signals that make QML read
    // them again.
    m_orderId = id;
    // A card a list reuses for another order shows that order's buttons, free unless its own
    // step still runs.
    Q_EMIT steppingChanged();
    orderUpdated();
}

// The age depends on which order is shown and not on settings or session, so it is announced here
// and not in showChange.
void OrderCardModel::orderUpdated()
{
    showChange();
    Q_EMIT agoChanged();
}

void OrderCardModel::showChange()
{
    // The rows are brought up to date before the signal, so handlers of changed see a lineList
    // that fits the other properties. Matching by line id lets one line change without rebuilding
    // the rest.
    m_lineList->sync(entryRows(lines(), QStringLiteral("id")));
    Q_EMIT changed();
}

const Order* OrderCardModel::order() const
{
    // Looked up afresh on each call, as the list may change at any time. The pointer is not held
    // across a co_await: code that waits takes copies first, through seen() or line().
    return m_book ? m_book->find(m_orderId) : nullptr;
}

QString OrderCardModel::tableText() const
{
    const Order* shown = order();
    return shown ? hs(QStringLiteral("Table {table}"), {{QStringLiteral("table"), shown->serveAtLabel()}}) : QString();
}

QString OrderCardModel::statusName() const
{
    const Order* shown = order();
    return shown ? lineStatusName(shown->status()) : QString();
}

QString OrderCardModel::statusLabel() const
{
    const Order* shown = order();
    return shown ? hs(lineStatusLabel(shown->status())) : QString();
}

bool OrderCardModel::hasWait() const
{
    const Order* shown = order();
    return shown && orderWait(*shown);
}

QDateTime OrderCardModel::waitSince() const
{
    // Without a wait this gives an invalid date, and the two limits below give 0. Read hasWait
    // first, since 0 is no limit here.
    const Order* shown = order();
    const auto wait = shown ? orderWait(*shown) : std::nullopt;
    return wait ? wait->since : QDateTime();
}

int OrderCardModel::soonSeconds() const
{
    const Order* shown = order();
    const auto wait = shown ? orderWait(*shown) : std::nullopt;
    return wait ? int(wait->limits.soon.count()) : 0;
}

int OrderCardModel::lateSeconds() const
{
    const Order* shown = order();
    const auto wait = shown ? orderWait(*shown) : std::nullopt;
    return wait ? int(wait->limits.late.count()) : 0;
}

QString OrderCardModel::ago() const
{
    const Order* shown = order();
    return shown ? timeAgo(shown->createdAt) : QString();
}

QString OrderCardModel::guestText() const
{
    const Order* shown = order();
    // A guest number of 0 or less counts as no guest, and the text stays empty.
    return shown && shown->guestNo > 0 ? guestLabel(shown->guestNo, shown->guestName) : QString();
}

bool OrderCardModel::fromStaff() const
{
    const Order* shown = order();
    return shown && shown->source == u"staff";
}

QString OrderCardModel::giftNotice() const
{
    const Order* shown = order();
    // An order is a gift when it has a table to deliver to. One from table 3 for table 7 reads
    // "Gift from table 3 → serve to table 7 (on table 3's bill)"; a missing label leaves its place
    // blank.
    if (!shown || !shown->deliverToTableId)
        return {};
    return hs(QStringLiteral("Gift from table {from} → serve to table {to} (on table {from}'s bill)"),
              {{QStringLiteral("from"), shown->tableLabel}, {QStringLiteral("to"), shown->deliverToLabel.value_or(QString())}});
}

QString OrderCardModel::giftFrom() const
{
    const Order* shown = order();
    if (!shown || !shown->deliverToTableId)
        return {};
    return hs(QStringLiteral("Gift from table {from}"), {{QStringLiteral("from"), shown->tableLabel}});
}

QString OrderCardModel::note() const
{
    const Order* shown = order();
    return shown && !shown->note.isEmpty() ? hs(QStringLiteral("Note: {note}"), {{QStringLiteral("note"), shown->note}})
                                           : QString();
}

QString OrderCardModel::rejectReason() const
{
    const Order* shown = order();
    return shown && shown->rejectReason
               ? hs(QStringLiteral("Rejected: {reason}"), {{QStringLiteral("reason"), *shown->rejectReason}})
               : QString();
}

QString OrderCardModel::totalText() const
{
    const Order* shown = order();
    return shown ? restaurantOf(m_host).money()(shown->total()) : QString();
}

QVariantList OrderCardModel::lines() const
{
    // An order that has gone gives an empty list, and syncing that in showChange clears the card's
    // rows.
    const Order* shown = order();
    if (!shown)
        return {};
    const QString lang = language();
    const MoneyFormat money = restaurantOf(m_host).money();
    const bool manager = canManage();
    QVariantList out;
    for (const OrderLine& line : shown->lines) {
        // A rejected or cancelled line stays on the card, struck through and with an empty menu,
        // so it offers no further change.
        const bool struck = !isLive(line.status);
        // Ids and quantities are cast to qint64 because QVariant has no constructor for plain
        // long, which std::int64_t is on some platforms.
        out << QVariantMap{
            {QStringLiteral("id"), qint64(line.id)},
            {QStringLiteral("qty"), qint64(line.qty)},
            {QStringLiteral("name"), line.name.of(lang)},
            {QStringLiteral("options"), optionNames(line, lang)},
            {QStringLiteral("note"), line.note},
            {QStringLiteral("freeReason"),
             line.freeReason ? hs(QStringLiteral("Free: {reason}"), {{QStringLiteral("reason"), *line.freeReason}}) : QString()},
            {QStringLiteral("price"), line.freeReason ? hs(QStringLiteral("Free of charge")) : money(line.total())},
            {QStringLiteral("struck"), struck},
            {QStringLiteral("status"), lineStatusName(line.status)},
            {QStringLiteral("menu"), struck ? QVariantList() : lineMenu(line, manager)},
        };
    }
    return out;
}

QVariantList OrderCardModel::steps() const
{
    const Order* shown = order();
    if (!shown)
        return {};
    QVariantList out;
    // The choice of steps follows from the order's status alone. The target goes out as a name,
    // which step() turns back into a status when the button is pressed.
    for (const OrderStep& step : orderSteps(shown->status()))
        out << QVariantMap{{QStringLiteral("text"), step.label},
                           {QStringLiteral("target"), lineStatusName(step.target)},
                           {QStringLiteral("outlined"), step.outlined}};
    return out;
}

bool OrderCardModel::canPrint() const
{
    // False until the print settings have arrived; the connection to their store then has QML ask
    // again.
    const auto& settings = m_host.printSettings().current();
    return settings && settings->hasKitchenPrinter();
}

QString OrderCardModel::language() const
{
    return restaurantOf(m_host).defaultLanguage;
}

bool OrderCardModel::canManage() const
{
    return m_host.session()->canManage();
}

std::optional<OrderLine> OrderCardModel::line(std::int64_t lineId) const
{
    const Order* shown = order();
    if (!shown)
        return std::nullopt;
    for (const OrderLine& line : shown->lines) {
        // Returned as a copy, so a caller can go on using it after a wait even if the list has
        // dropped the order.
        if (line.id == lineId)
            return line;
    }
    return std::nullopt;
}

std::optional<OrderCardModel::OrderSeen> OrderCardModel::seen() const
{
    const Order* shown = order();
    if (!shown)
        return std::nullopt;
    return OrderSeen{shown->id, shown->status()};
}

QCoro::Task<> OrderCardModel::moveOn(LineStatus target, std::optional<QString> reason)
{
    // Id and status are taken together in one look at the order, so the step is tied to what the
    // card showed at this moment.
    const auto pressed = seen();
    if (!pressed)
        co_return;
    auto moving = moveOrder(QPointer<QObject>(this), *pressed, target, std::move(reason));
    co_await moving;
}

QCoro::Task<> OrderCardModel::moveOrder(QPointer<QObject> context, OrderSeen pressed, LineStatus target,
                                        std::optional<QString> reason)
{
    HostCore* core = m_host.openCore();
    // A second step for the same order is dropped while the first runs. A step for another order
    // may pass, as a card can be handed a new order while the old one's step is still under way.
    if (!core || m_steppingId == pressed.id)
        co_return;
    // Set before the first wait, so a quick second press already finds it.
    setSteppingId(pressed.id);
    QPointer<OrderCardModel> self(this);
    // The service refuses the step once the order has left the status seen, so a late press
    // changes nothing and says so.
    auto running = m_steps.run(context, [core, pressed, target, reason] {
        return core->floor.setOrderStatus(pressed.id, target, pressed.status, reason);
    });
    co_await running;
    // Clears the mark just for its own order. Example: the step of order A is running, the card
    // moves to B and B is stepped; when A finishes, m_steppingId holds B and must stay, or B's
    // buttons would be free too early.
    if (self && self->m_steppingId == pressed.id)
        self->setSteppingId({});
}

QCoro::Task<> OrderCardModel::setLineStatus(std::int64_t lineId, LineStatus status, std::optional<LineStatus> seen)
{
    const auto found = line(lineId);
    if (!found)
        co_return;
    // With the status from an opened menu, the move is refused if the line has moved since: a menu
    // opened at accepted does nothing to a line that is ready by now. Without it, the status found
    // just above is expected.
    auto moving = m_host.core().floor.setLineStatus(lineId, status, LineMove{.from = seen.value_or(found->status)});
    co_await moving;
}

QCoro::Task<> OrderCardModel::setLineQty(std::int64_t lineId, std::int64_t qty, std::optional<LineSeen> seen)
{
    // A quantity of 0 is how runLineAction removes a line. The range is not checked at this point.
    auto changing = m_host.core().floor.setLineQty(lineId, qty, m_host.staffId(), seen);
    co_await changing;
}

QCoro::Task<> OrderCardModel::setLineFree(std::int64_t lineId, std::optional<QString> reason, std::optional<LineSeen> seen)
{
    // The menu already hides these entries from others, but the signed-in member may change while
    // the question is open, so the right is tested again when the change is made.
    if (!canManage())
        throw RefusedAction(kFreeNeedsManager);
    auto changing = m_host.core().floor.setLineFree(lineId, std::move(reason), m_host.staffId(), seen);
    co_await changing;
}

void OrderCardModel::step(QQuickItem* context, const QString& target)
{
    // An unknown status name or an order that has gone makes the press do nothing.
    const auto status = lineStatusFromName(target);
    const auto pressed = seen();
    if (!status || !pressed)
        return;
    // The order, its status and the texts for the question are captured at the press. Read later,
    // they could belong to another order the card has been given since.
    runAction(this, QStringLiteral("step ") + target,
              [this, context, status = *status, pressed = *pressed, table = tableText(), lines = linesText()] {
                  // Rejecting needs a reason from staff first; other steps go straight on without
                  // one.
                  if (status == LineStatus::rejected)
                      return reject(context, pressed, table, lines);
                  return moveOrder(QPointer<QObject>(context), pressed, status, std::nullopt);
              });
}

QString OrderCardModel::linesText() const
{
    const Order* shown = order();
    if (!shown)
        return {};
    QStringList lines;
    for (const OrderLine& line : shown->lines) {
        // Struck lines are left out: with 2 × Buuz accepted and 1 × Tea cancelled, the question
        // says "2 × Buuz".
        if (isLive(line.status))
            lines << lineText(line);
    }
    return lines.join(QStringLiteral(", "));
}

QString OrderCardModel::lineText(const OrderLine& line) const
{
    return QString::number(line.qty) + QStringLiteral(" × ") + line.name.of(language());
}

QCoro::Task<> OrderCardModel::reject(QPointer<QQuickItem> context, OrderSeen pressed, QString table, QString lines)
{
    QPointer<OrderCardModel> self(this);
    // The question names the order it acts on, so that staff see which one they pressed.
    auto asking = promptText(context, hs(QStringLiteral("Reject {table}'s order?"), {{"table", table}}),
                             {.label = hs(QStringLiteral("Reason shown to the guest")),
                              .action = hs(QStringLiteral("Reject")),
                              .detail = lines});
    const std::optional<QString> reason = co_await asking;
    // Stops when the question was dismissed, or when the card or its screen went away meanwhile.
    // An empty text is still an answer and goes on as an empty reason.
    if (!reason || !self || !context)
        co_return;
    // The order pressed, whatever the card shows by now.
    auto moving = self->moveOrder(QPointer<QObject>(context.data()), pressed, LineStatus::rejected, reason->trimmed());
    co_await moving;
}

void OrderCardModel::print()
{
    HostCore* core = m_host.openCore();
    if (!core || !exists())
        return;
    // Started without waiting for it. The lambda has its own copy of the id, so a card that is
    // handed another order still prints the one pressed, and m_printing shows as busy meanwhile.
    spawn(m_printing.runBusy([context = QPointer<QObject>(this), core, id = m_orderId] {
        return printWithFeedback(context, [core, id] { return core->printing.printOrder(id); });
    }));
}

void OrderCardModel::lineAction(QQuickItem* context, qint64 lineId, const QString& value, const QString& seen)
{
    // The key names line and entry, such as "lineAction 12 qty", so different lines or entries
    // have different keys. A name in seen that is no status becomes no value, and setLineStatus
    // then expects the current status.
    runAction(this, QStringLiteral("lineAction %1 %2").arg(lineId).arg(value), [=, this] {
        return runLineAction(context, lineId, value, lineStatusFromName(seen));
    });
}

QCoro::Task<> OrderCardModel::runLineAction(QPointer<QQuickItem> context, std::int64_t lineId, QString value,
                                            std::optional<LineStatus> seen)
{
    // A copy, because the questions below wait for staff and the order may leave the list
    // meanwhile. A line already gone ends the action without a message.
    const auto found = line(lineId);
    if (!found)
        co_return;
    QPointer<OrderCardModel> self(this);
    const QPointer<QObject> screen(context.data());
    // A question acts on the line as it showed it.
    const LineSeen asked{found->qty, found->status, found->freeReason.has_value()};
    if (value == u"qty") {
        // The question starts at the present quantity and takes 0 to 99, where 0 has the same
        // effect as "Remove item".
        auto asking = promptNumber(context, hs(QStringLiteral("Quantity")), int(found->qty), 0, kMaxLineQty);
        const std::optional<int> qty = co_await asking;
        // The card can be destroyed while the question is open, so self is tested before its
        // method is called. The same holds for the two questions below.
        if (qty && self) {
            auto guarding = guard(screen, self->setLineQty(lineId, *qty, asked));
            co_await guarding;
        }
    } else if (value == u"cancel") {
        auto asking = confirm(context, hs(QStringLiteral("Remove item?")), lineText(*found), hs(QStringLiteral("Remove")), {}, true);
        const bool yes = co_await asking;
        if (yes && self) {
            // Removing goes through the quantity change, so it gets the same check against what
            // the question showed.
            auto guarding = guard(screen, self->setLineQty(lineId, 0, asked));
            co_await guarding;
        }
    } else if (value == u"free") {
        auto asking = promptText(context, hs(QStringLiteral("Why is it free?")),
                                 {.label = hs(QStringLiteral("Reason")),
                                  .hint = hs(QStringLiteral("e.g. long wait, wrong dish")),
                                  .action = hs(QStringLiteral("Make free")),
                                  .detail = lineText(*found)});
        const std::optional<QString> reason = co_await asking;
        if (reason && self) {
            // The reason is trimmed, and an empty one still makes the line free: it is having a
            // reason at all, not its text, that marks the line.
            auto guarding = guard(screen, self->setLineFree(lineId, reason->trimmed(), asked));
            co_await guarding;
        }
    } else if (value == u"charge") {
        // No question is asked here, so nothing can have changed while staff were answering, and
        // no earlier state of the line is passed along.
        auto guarding = guard(screen, setLineFree(lineId, std::nullopt));
        co_await guarding;
    } else if (const auto status = lineStatusFromName(value)) {
        // Uses the status from when the menu was opened, not the one in found, which is as late as
        // the press. A value that is neither a known word nor a status name runs no branch.
        auto guarding = guard(screen, setLineStatus(lineId, *status, seen));
        co_await guarding;
    }
}

void OrderCardModel::setSteppingId(const QString& id)
{
    // The signal goes out on a real change alone, so QML does not read stepping again for nothing.
    if (id == m_steppingId)
        return;
    m_steppingId = id;
    Q_EMIT steppingChanged();
}

} // namespace ostrel
