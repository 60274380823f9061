// The table detail's view model over the host's live table overviews.
#include "host/ui/table/table_detail_model.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/order/id_lists.h"
#include "host/ui/order/staff_order_model.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/root/open_order_book.h"
#include "host/ui/table/table_detail_rules.h"

#include <QJSValue>

#include <algorithm>
#include <cstring>

namespace ostrel {

namespace {

// Turns one table's live overview into QML properties and row lists, and runs the staff's actions
// on that table as coroutines. Changes from the stores go through showChange, which takes one
// snapshot, syncs both row lists and then emits changed, so the getters read the same snapshot
// until the next change. An invokable hands its flow to runAction; the flow copies what it needs
// from the snapshot, asks the user where there is something to ask, and then calls the floor or
// social service. Results are not written into the model here: they show once the stores report
// them.
constexpr int kMinGuests = 1;
// Both guest prompts, for seating and for changing the count, accept 1 to 99.
constexpr int kMaxGuests = 99;

// Awaits the service call and drops whatever it yields, so that guard gets a plain task.
QCoro::Task<> openVisit(FloorService& floor, std::int64_t tableId, std::int64_t guests)
{
    auto opening = floor.openVisit(tableId, guests);
    co_await opening;
}

// The toast comes after the await, so an exception from endSession skips it. The label is taken by
// value because it must survive the suspension.
QCoro::Task<> endSessionThenSay(QPointer<QQuickItem> context, SocialService& social, std::int64_t tableId, QString label)
{
    auto ending = social.endSession(tableId);
    co_await ending;
    showToast(context.get(), hs(QStringLiteral("Table {table} is free"), {{"table", label}}));
}

// The service is asked first whether the dishes stay on the group bill, since the confirmation
// text depends on that answer. Nothing is separated until the user has confirmed.
QCoro::Task<> separateAfterAsking(QPointer<QQuickItem> context, FloorService& floor, std::int64_t joinedId,
                                  QString label, std::optional<std::int64_t> staffId)
{
    auto asking = floor.separateKeepsDishes(joinedId);
    const bool keeps = co_await asking;
    if (!context)
        co_return;
    const QString title = hs(QStringLiteral("Separate table {table}"), {{"table", label}});
    auto confirming = confirm(context, title, separateMessage(keeps, label), title);
    if (!co_await confirming)
        co_return;
    auto separating = floor.separateTable(joinedId, staffId);
    co_await separating;
}

} // namespace

TableDetailModel::TableDetailModel(QObject* parent) : TableDetailModel(HostProviders::instance(), parent) {}

// The stores are connected first; followCore and showChange then run once by hand, so the model
// starts from the present state instead of waiting for a first signal.
TableDetailModel::TableDetailModel(HostProviders& host, QObject* parent)
    : QObject(parent), m_host(host), m_watch(new TableWatch(host, this)), m_requestRows(new KeyedRows({"entry"}, this)),
      m_orderRows(new KeyedRows({"entry"}, this))
{
    connect(m_watch, &TableWatch::changed, this, [this] {
        // Every change of the floor reads the table again; most leave it as it was.
        if (m_watch->current() != m_shown)
            showChange();
    });
    // Phones come and go at every table; here only whether this one can be cleared shows.
    connect(host.presenceStore(), &LiveStore::changed, this, [this] {
        // m_clearable holds the answer last shown. Without this comparison each phone that comes
        // or goes at another table would sync the rows and re-evaluate the bindings here.
        if (canClear() != m_clearable)
            showChange();
    });
    // These two stores refresh without a comparison: the floor name, for one, is read from its own
    // store and is not part of m_shown, so comparing snapshots would miss a renamed floor.
    for (LiveStore* store : {host.restaurantStore(), host.tableFloorNamesStore()})
        connect(store, &LiveStore::changed, this, &TableDetailModel::showChange);
    connect(&host, &HostProviders::coreChanged, this, &TableDetailModel::followCore);
    followCore();
    showChange();
}

void TableDetailModel::setTableId(qint64 id)
{
    if (id == m_tableId)
        return;
    // The new id must be in place before the signals, because orderBook, floorName and canClear
    // read it when bindings ask again. The watch has to switch before showChange, which copies the
    // watch's current overview.
    m_tableId = id;
    m_watch->setTableId(id);
    Q_EMIT orderBookChanged();
    showChange();
}

QObject* TableDetailModel::orderBook() const
{
    // The id starts at 0, so zero and below mean that no table is set, and QML gets null.
    return m_tableId > 0 ? &OpenOrderBook::ofTable(m_host, m_tableId) : nullptr;
}

void TableDetailModel::showChange()
{
    // The snapshot comes first: canClear, requests and orders all read m_shown. The rows are
    // synced before changed is emitted, so a handler of that signal finds rows and properties in
    // step.
    m_shown = m_watch->current();
    m_clearable = canClear();
    m_requestRows->sync(entryRows(requests(), QStringLiteral("id")));
    std::vector<KeyedRow> orderRows = entryRows(orders(), QStringLiteral("id"));
    // While held, the ids on screen decide the places. With cards 7, 5 shown and order 8 arriving,
    // the fresh list is 8, 7, 5 but the rows become 7, 5, 8.
    m_orderRows->sync(m_held ? inShownPlaces(std::move(orderRows), m_orderRows->ids()) : std::move(orderRows));
    Q_EMIT changed();
}

void TableDetailModel::setHeld(bool held)
{
    if (held == m_held)
        return;
    m_held = held;
    Q_EMIT heldChanged();
    // Only the release needs a refresh, which puts the rows back in newest-first order. When the
    // hold begins, the rows already stand where they should stay.
    if (!held)
        showChange();
}

void TableDetailModel::followCore()
{
    // The actions were built on the previous core's floor and social services, so they go before a
    // new set is made. The pointer is cleared at once and stays null while no core is open.
    delete m_actions;
    m_actions = nullptr;
    if (HostCore* core = m_host.openCore())
        m_actions = new HostRequestActions(core->floor, core->social, [this] { return m_host.staffId(); }, this);
    Q_EMIT requestActionsChanged();
}

// Empty while the names are not loaded or when the table has no entry; detailTitle then leaves the
// floor out together with its separator.
QString TableDetailModel::floorName() const
{
    if (const auto& names = m_host.tableFloorNames().current()) {
        if (const auto found = names->find(m_tableId); found != names->end())
            return found->second;
    }
    return {};
}

QString TableDetailModel::title() const
{
    const auto& shown = overview();
    return shown ? detailTitle(*shown, floorName()) : QString();
}

QString TableDetailModel::titleName() const
{
    const auto& shown = overview();
    return shown ? detailTitleName(*shown) : QString();
}

QString TableDetailModel::titleState() const
{
    const auto& shown = overview();
    return shown ? hs(tableStatusLabel(shown->status())) : QString();
}

bool TableDetailModel::seated() const
{
    const auto& shown = overview();
    return shown && shown->visit;
}

QString TableDetailModel::guestsText() const
{
    const auto& shown = overview();
    return shown && shown->visit ? ostrel::guestsText(*shown->visit) : QString();
}

bool TableDetailModel::canClear() const
{
    // Presence counts only for a table without a visit, and at least one entry must be both active
    // and at this very table. Until presence has loaded, the answer is no.
    const auto& presence = m_host.presence().current();
    return !seated() && presence && std::any_of(presence->begin(), presence->end(), [this](const TablePresence& p) {
               return p.tableId == m_tableId && p.active;
           });
}

QVariantList TableDetailModel::requests() const
{
    const auto& shown = overview();
    return shown ? qmlValue(shown->openRequests).toList() : QVariantList();
}

QVariantList TableDetailModel::orders() const
{
    QVariantList list;
    if (const auto& shown = overview()) {
        for (const OrderShown& order : ordersNewestFirst(*shown))
            list.append(QVariantMap{{QStringLiteral("id"), order.id}, {QStringLiteral("showTable"), order.showTable}});
    }
    return list;
}

QVariantList TableDetailModel::menu() const
{
    QVariantList list;
    if (const auto& shown = overview()) {
        for (const TableMenuEntry& entry : tableMenu(*shown))
            list.append(QVariantMap{{QStringLiteral("value"), entry.value},
                                    {QStringLiteral("text"), entry.text},
                                    {QStringLiteral("icon"), entry.icon}});
    }
    return list;
}

// Like the other invokables, this only names the action and passes a lambda that starts the flow.
// The raw item pointer becomes the flow's QPointer parameter, which turns null if the item is
// destroyed during an await.
void TableDetailModel::seat(QQuickItem* context)
{
    runAction(this, QStringLiteral("seat"), [=, this] { return seatGuests(context); });
}

void TableDetailModel::addOrder(QQuickItem* context)
{
    runAction(this, QStringLiteral("addOrder"), [=, this] { return orderDirectly(context); });
}

void TableDetailModel::clearTable(QQuickItem* context)
{
    runAction(this, QStringLiteral("clearTable"), [=, this] { return clearFreeTable(context); });
}

void TableDetailModel::setGuests(QQuickItem* context)
{
    runAction(this, QStringLiteral("setGuests"), [=, this] { return changeGuests(context); });
}

void TableDetailModel::runMenu(QQuickItem* context, const QString& value)
{
    // Accepts the values that tableMenu produces: join, move, or the separate prefix followed by a
    // table id. Other values are dropped before an action starts.
    const bool separating = value.startsWith(QLatin1String(kSeparatePrefix));
    if (value != QLatin1String("join") && value != QLatin1String("move") && !separating)
        return;
    // The lambda is no coroutine itself; it returns the task of the chosen flow. Its captures are
    // therefore needed only until that flow has taken its own parameters.
    runAction(this, QStringLiteral("runMenu ") + value, [=, this]() -> QCoro::Task<> {
        if (value == QLatin1String("join"))
            return joinTables(context);
        if (value == QLatin1String("move"))
            return moveTable(context);
        // What follows the prefix is the joined table's id, so a value ending in 12 after the
        // prefix separates table 12. The length of the prefix in bytes equals its length in
        // characters because it is Latin-1.
        return separateTable(context, value.mid(qsizetype(std::strlen(kSeparatePrefix))).toLongLong());
    });
}

QCoro::Task<> TableDetailModel::seatGuests(QPointer<QQuickItem> context)
{
    // A copy, not a reference: showChange may replace m_shown while the prompt is open. The visit
    // is opened for the table the question was about, even if the model has since been set to
    // another.
    const std::optional<TableOverview> shown = overview();
    HostCore* core = m_host.openCore();
    if (!shown || !core)
        co_return;
    const std::int64_t tableId = shown->table.id;
    // The prompt starts at the number of seats, and an empty answer ends the flow without opening
    // a visit.
    auto asking = promptNumber(context, hs(QStringLiteral("How many guests?")), shown->table.seats, kMinGuests, kMaxGuests);
    const std::optional<int> guests = co_await asking;
    if (!guests || !context)
        co_return;
    auto guarding = guard(context.get(), openVisit(core->floor, tableId, *guests));
    co_await guarding;
}

QCoro::Task<> TableDetailModel::orderDirectly(QPointer<QQuickItem> context)
{
    HostCore* core = m_host.openCore();
    if (!core)
        co_return;
    // Takes the id straight from the model, so unlike the other flows this one needs no overview.
    // The staff id is the one signed on when the dialog opens.
    auto showing = showStaffOrderDialog(context, m_tableId, staffOrderHost(core->floor, core->menu, m_host.staffId()));
    co_await showing;
}

QCoro::Task<> TableDetailModel::clearFreeTable(QPointer<QQuickItem> context)
{
    const std::optional<TableOverview> shown = overview();
    HostCore* core = m_host.openCore();
    if (!shown || !core)
        co_return;
    // Kept for both the question and the toast, so the two name the same table even if the
    // overview changes in between.
    const QString label = shown->label();
    auto confirming = confirm(context, hs(QStringLiteral("Clear table {table}?"), {{"table", label}}),
                              hs(QStringLiteral("Guests opened the menu at this table, but nobody seated them. Their "
                                                "chats are deleted and their gifts expire.")),
                              hs(QStringLiteral("Clear table")));
    if (!co_await confirming || !context)
        co_return;
    auto guarding = guard(context.get(), endSessionThenSay(context, core->social, shown->table.id, label));
    co_await guarding;
}

QCoro::Task<> TableDetailModel::changeGuests(QPointer<QQuickItem> context)
{
    const std::optional<TableOverview> shown = overview();
    HostCore* core = m_host.openCore();
    if (!shown || !shown->visit || !core)
        co_return;
    // The new count goes to the visit that was open when the prompt appeared, not to whichever
    // visit the table has when the answer comes.
    const std::int64_t visitId = shown->visit->id;
    // A visit without a recorded count starts the prompt at the table's seats: with 4 seats it
    // opens at 4, while a visit recorded with 2 guests opens at 2.
    const int initial = int(shown->visit->guests.value_or(shown->table.seats));
    auto asking = promptNumber(context, hs(QStringLiteral("Number of guests")), initial, kMinGuests, kMaxGuests);
    const std::optional<int> guests = co_await asking;
    if (!guests || !context)
        co_return;
    auto guarding = guard(context.get(), core->floor.setGuests(visitId, *guests));
    co_await guarding;
}

QCoro::Task<> TableDetailModel::joinTables(QPointer<QQuickItem> context)
{
    const std::optional<TableOverview> shown = overview();
    HostCore* core = m_host.openCore();
    if (!shown || !core)
        co_return;
    // The snapshot covers only this table, so the candidates come from a fresh read of all
    // overviews. That read suspends, hence the check of the context before a dialog is opened on
    // it.
    auto reading = core->floor.overview();
    const std::vector<TableOverview> overviews = co_await reading;
    if (!context)
        co_return;
    QVariantList candidates;
    // The candidates point into overviews, which stays alive and unchanged in this coroutine's
    // frame while they are read.
    for (const TableOverview* other : joinCandidates(overviews, shown->table.id))
        candidates.append(QVariantMap{{QStringLiteral("id"), qint64(other->table.id)},
                                      {QStringLiteral("title"), hs(QStringLiteral("Table {table}"), {{"table", other->label()}})},
                                      {QStringLiteral("subtitle"), hs(tableStatusLabel(other->status()))}});
    const std::int64_t tableId = shown->table.id;
    const std::optional<std::int64_t> staffId = m_host.staffId();
    auto choosing = openDialog(context, QStringLiteral("Ostrel.Table.JoinDialog"), {{QStringLiteral("candidates"), candidates}});
    const std::optional<QVariant> chosen = co_await choosing;
    if (!chosen || !context)
        co_return;
    // A script's array may arrive as a QJSValue.
    const QVariant list =
        chosen->metaType() == QMetaType::fromType<QJSValue>() ? chosen->value<QJSValue>().toVariant() : *chosen;
    // Confirming the dialog with nothing selected counts as no choice, and the service is not
    // called.
    const std::vector<std::int64_t> ids = toIds(list.toList());
    if (ids.empty())
        co_return;
    auto guarding = guard(context.get(), core->floor.joinTables(tableId, ids, staffId));
    co_await guarding;
}

QCoro::Task<> TableDetailModel::moveTable(QPointer<QQuickItem> context)
{
    const std::optional<TableOverview> shown = overview();
    HostCore* core = m_host.openCore();
    if (!shown || !core)
        co_return;
    // The signal at the end is emitted on this model after several awaits. The context is a
    // separate object, so its being alive does not prove that the model is.
    QPointer<TableDetailModel> self(this);
    auto reading = core->floor.overview();
    const std::vector<TableOverview> overviews = co_await reading;
    if (!context)
        co_return;
    QVariantList tables;
    for (const DiningTable& table : moveCandidates(overviews, shown->table.id))
        tables.append(QVariantMap{{QStringLiteral("id"), qint64(table.id)},
                                  {QStringLiteral("text"), hs(QStringLiteral("Table {table}"), {{"table", table.label}})}});
    const std::int64_t tableId = shown->table.id;
    const std::optional<std::int64_t> staffId = m_host.staffId();
    auto choosing = openDialog(context, QStringLiteral("Ostrel.Table.MoveDialog"), {{QStringLiteral("tables"), tables}});
    const std::optional<QVariant> chosen = co_await choosing;
    if (!chosen || !context)
        co_return;
    bool moved = false;
    // The lambda captures nothing and gets everything as parameters: the closure is a temporary
    // that is gone after this statement, while its coroutine runs on. The reference to moved stays
    // valid because this frame waits for the task.
    auto guarding = guard(context.get(), [](FloorService& floor, std::int64_t from, std::int64_t to,
                                            std::optional<std::int64_t> staff, bool& done) -> QCoro::Task<> {
        auto moving = floor.moveTable(from, to, staff);
        co_await moving;
        // Reached only when the move did not throw; otherwise moved stays false and the detail is
        // not asked to close.
        done = true;
    }(core->floor, tableId, chosen->toLongLong(), staffId, moved));
    co_await guarding;
    if (moved && context && self)
        Q_EMIT self->closeAsked();
}

QCoro::Task<> TableDetailModel::separateTable(QPointer<QQuickItem> context, std::int64_t joinedId)
{
    const std::optional<TableOverview> shown = overview();
    HostCore* core = m_host.openCore();
    if (!shown || !core)
        co_return;
    // The label is looked up in the snapshot now, before the questions, and falls back to the id
    // if the table is no longer joined.
    auto guarding = guard(context.get(), separateAfterAsking(context, core->floor, joinedId, joinedLabel(*shown, joinedId),
                                                              m_host.staffId()));
    co_await guarding;
}

} // namespace ostrel
