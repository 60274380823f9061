// The tables page's view model over the host's live tables, requests and floors.
#include "host/ui/tables/tables_page_model.h"

#include "host/texts/host_texts.h"
#include "host/ui/root/host_providers.h"

#include <algorithm>

namespace ostrel {

namespace {

// Before the restaurant's settings arrive.
const MoneyFormat kDefaultMoney{QStringLiteral("₮"), 0, false};

// Null and undefined from QML both mean no id. Text that is not a number becomes 0, not none.
[[nodiscard]] std::optional<std::int64_t> idOf(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toLongLong();
}

// Gives QML a null rather than undefined, and idOf turns that null back into none.
[[nodiscard]] QVariant variantOf(std::optional<std::int64_t> id)
{
    return id ? QVariant::fromValue(qint64(*id)) : QVariant::fromValue(nullptr);
}

} // namespace

TablesPageModel::TablesPageModel(QObject* parent) : TablesPageModel(HostProviders::instance(), parent) {}

// The child objects are made before any signal is connected, because the slots use them. The three
// calls at the end take in what the stores and the core already hold, for which no signal may
// come.
TablesPageModel::TablesPageModel(HostProviders& host, QObject* parent)
    : QObject(parent), m_host(host), m_overviewUse(host.overviewStore()), m_layout(new FloorLayoutStore(host, this)), m_tiles(new TableRowList(this)),
      m_waiting(new TableRowList(this)), m_requestRows(new KeyedRows({"entry"}, this))
{
    for (LiveStore* store : {host.overviewStore(), host.openRequestsStore(), host.restaurantStore(), host.floorsStore()})
        connect(store, &LiveStore::changed, this, &TablesPageModel::rebuild);
    connect(&host, &HostProviders::clockChanged, this, &TablesPageModel::rebuild);
    connect(&host, &HostProviders::linkChanged, this, &TablesPageModel::rebuild);
    connect(&host, &HostProviders::coreChanged, this, &TablesPageModel::followCore);
    // The session only decides canManage here, so the lists are not rebuilt.
    connect(host.session(), &StaffSession::changed, this, &TablesPageModel::changed);
    connect(m_layout->store(), &LiveStore::changed, this, &TablesPageModel::takeLayout);
    // The first plan can arrive while the store is being made, before the line above.
    takeLayout();
    followCore();
    rebuild();
}

TablesPageModel::~TablesPageModel() = default;

void TablesPageModel::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    // Set before rebuild(), which reads it and would otherwise only mark the page stale again.
    m_shown = shown;
    // Hidden under a table's detail, the page loads nothing; shown again, it reads the floor anew.
    m_overviewUse = shown ? StoreUse(m_host.overviewStore()) : StoreUse();
    // If nothing came in while the page was hidden, the lists still stand and need no work.
    if (m_shown && m_stale)
        rebuild();
    Q_EMIT shownChanged();
}

void TablesPageModel::setShowMap(bool map)
{
    if (map == m_showMap)
        return;
    m_showMap = map;
    Q_EMIT viewChanged();
}

QVariant TablesPageModel::panelOpen() const
{
    return m_panelOpen ? QVariant(*m_panelOpen) : QVariant::fromValue(nullptr);
}

void TablesPageModel::setBodyWidth(double width)
{
    if (width == m_bodyWidth)
        return;
    m_bodyWidth = width;
    Q_EMIT viewChanged();
}

QVariant TablesPageModel::chosenFloorId() const
{
    return variantOf(m_chosenFloorId);
}

// A null id clears the choice. On a hidden page rebuild() only marks it stale, so the floor itself
// switches when the page is shown again.
void TablesPageModel::setChosenFloorId(const QVariant& id)
{
    const std::optional<std::int64_t> next = idOf(id);
    if (next == m_chosenFloorId)
        return;
    m_chosenFloorId = next;
    Q_EMIT viewChanged();
    rebuild();
}

QVariant TablesPageModel::layout() const
{
    // Both keys are present before the first plan arrives, so QML can read tables and zones
    // without checking for them.
    static const QVariantMap empty{{QStringLiteral("tables"), QVariantList()}, {QStringLiteral("zones"), QVariantList()}};
    return m_layoutValue.isValid() ? m_layoutValue : QVariant(empty);
}

bool TablesPageModel::loading() const
{
    // An error ends the loading state even though there is still no list.
    return !m_host.overview().current() && m_host.overviewStore()->error().isEmpty();
}

QString TablesPageModel::error() const
{
    // A list already read wins over a later error, so the page keeps its tables on screen.
    return m_host.overview().current() ? QString() : m_host.overviewStore()->error();
}

bool TablesPageModel::empty() const
{
    const auto& overviews = m_host.overview().current();
    // False until the first list is there, so a page that is still loading does not claim to have
    // no tables.
    return overviews && overviews->empty();
}

bool TablesPageModel::canManage() const
{
    return m_host.session()->canManage();
}

void TablesPageModel::togglePanel()
{
    // Flips what is on screen, not the stored choice. With no choice yet and a page wide enough to
    // show the panel, the first call stores false.
    m_panelOpen = !panelShown();
    Q_EMIT viewChanged();
}

void TablesPageModel::openPanel()
{
    m_panelOpen = true;
    Q_EMIT viewChanged();
}

// Requests opened through m_actions arrive here too and get the same redirect. If table 5 is
// joined into table 4, asking for 5 emits 4. Before the first list arrives the id is passed on as
// given.
void TablesPageModel::openDetail(qint64 tableId)
{
    if (const auto& overviews = m_host.overview().current()) {
        const auto found = std::ranges::find_if(*overviews, [tableId](const TableOverview& o) { return o.table.id == tableId; });
        if (found != overviews->end() && found->mainTable)
            tableId = found->mainTable->id;
    }
    Q_EMIT tableDetailAsked(tableId);
}

void TablesPageModel::editFloorPlan()
{
    if (canManage())
        Q_EMIT floorEditorAsked();
}

QColor TablesPageModel::toneColor(int tone, const QColor& outline) const
{
    // QML hands over a plain int, so it is brought into the range of the tones before the cast: -1
    // becomes 0, and a number too high becomes the last tone.
    return ostrel::toneColor(TableTone(std::clamp(tone, 0, int(kTableTones.size()) - 1)), outline);
}

QString TablesPageModel::toneLabel(int tone) const
{
    return ostrel::toneLabel(TableTone(std::clamp(tone, 0, int(kTableTones.size()) - 1)));
}

void TablesPageModel::takeLayout()
{
    // The plan is read again whenever a table row changes, mostly to the same plan.
    const QVariant value = m_layout->store()->value();
    if (value != m_layoutValue) {
        m_layoutValue = value;
        Q_EMIT layoutChanged();
    }
}

// The request actions hold on to the services of one core, so a new core needs a new object.
// Deleting the old one also ends its connection to openDetail. While no core is open m_actions
// stays null, and QML must expect that.
void TablesPageModel::followCore()
{
    delete m_actions;
    m_actions = nullptr;
    if (HostCore* core = m_host.openCore())
        m_actions = new HostRequestActions(core->floor, core->social, [this] { return m_host.staffId(); }, this);
    if (m_actions)
        connect(m_actions, &RequestActions::tableDetailAsked, this, &TablesPageModel::openDetail);
    Q_EMIT requestActionsChanged();
}

MoneyFormat TablesPageModel::money() const
{
    const auto& settings = m_host.restaurant().current();
    return settings ? settings->money() : kDefaultMoney;
}

// Finds the chosen floor among those that still exist. With floors 7, 9 and 12 and 9 chosen, the
// index is 1 and the plan is that of 9. If 9 is gone, the index is 0 and no floor id is passed on.
// The choice itself is kept, so the floor is selected again if it comes back.
void TablesPageModel::showFloor()
{
    QVariantList floorList;
    std::optional<std::int64_t> shown;
    int index = 0;
    if (const auto& floors = m_host.floors().current()) {
        for (const RestaurantFloor& floor : *floors) {
            if (floor.id == m_chosenFloorId) {
                shown = floor.id;
                // Read before the append below, so the size is the position this floor is about to
                // take.
                index = int(floorList.size());
            }
            floorList.append(QVariantMap{{QStringLiteral("id"), QVariant::fromValue(qint64(floor.id))},
                                         {QStringLiteral("name"), floor.name}});
        }
    }
    // None shows the first floor.
    m_layout->setFloorId(variantOf(shown));
    // The index is compared as well, because choosing another floor leaves the list itself
    // unchanged.
    if (floorList != m_floors || index != m_floorIndex) {
        m_floors = std::move(floorList);
        m_floorIndex = index;
        Q_EMIT floorsChanged();
    }
}

// Works out everything the page shows from the current state of the stores, so it can run after
// any signal, in any order. Lists with their own signal announce themselves only when they differ;
// the plain values share the changed() at the end.
void TablesPageModel::rebuild()
{
    // While hidden this only records that something came in, and setShown runs the work later.
    m_stale = !m_shown;
    if (m_stale)
        return;
    const MoneyFormat format = money();
    const auto& overviews = m_host.overview().current();
    std::vector<TableRow> tiles;
    std::vector<TableRow> waiting;
    QVariantMap looks;
    if (overviews) {
        std::vector<const TableOverview*> mains;
        for (const TableOverview& overview : *overviews) {
            tiles.push_back(tileRow(overview, format));
            // Keyed by the id as text, since a QVariantMap takes only string keys.
            looks.insert(QString::number(overview.table.id),
                           QVariantMap{{QStringLiteral("tone"), int(toneOf(&overview))},
                                       {QStringLiteral("caption"), tableReason(overview, format).value_or(QString())}});
            // A joined table keeps its tile and its look on the map, but only main tables can
            // become attention rows.
            if (!overview.mainTable)
                mains.push_back(&overview);
        }
        // A table with open requests is left out, since those requests are listed on their own and
        // attentionCount adds both lists. With 3 requests and 2 waiting tables it gives 5.
        for (const TableOverview* overview : attentionList(mains))
            if (overview->openRequests.empty())
                waiting.push_back(attentionRow(*overview, format));
    }
    // With no list loaded both models are emptied.
    m_tiles->show(std::move(tiles));
    m_waiting->show(std::move(waiting));
    if (looks != m_looks) {
        m_looks = std::move(looks);
        Q_EMIT looksChanged();
    }
    const QVariant value = m_host.openRequestsStore()->value();
    QVariantList requests = value.isValid() ? value.toList() : QVariantList();
    if (requests != m_requests) {
        m_requests = std::move(requests);
        // Synced before the signal, so requestRows and requests agree when a handler reads them.
        m_requestRows->sync(entryRows(m_requests, QStringLiteral("id")));
        Q_EMIT requestsChanged();
    }
    m_subtitle = tablesSubtitle(overviews ? &*overviews : nullptr);
    const std::optional<MovedCards> moved = m_host.cardsMoved();
    m_movedNotice = moved ? hs(QStringLiteral("Guests can't open the menu: this computer's address changed from {old} to {now}. Fix it in {where}."),
                               {{"old", moved->saved},
                                {"now", moved->current},
                                {"where", hs(QStringLiteral("Menu")) + QStringLiteral(" › ") + hs(QStringLiteral("QR codes"))}})
                          : QString();
    showFloor();
    Q_EMIT changed();
}

} // namespace ostrel
