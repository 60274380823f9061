// The floor editor screen's model over the host's floor services.
#include "host/ui/floor/floor_editor_model.h"

#include "core/async/task.h"
#include "core/refused_action.h"
#include "host/core/host_core.h"
#include "host/services/floor/floor_queries.h"
#include "host/texts/host_texts.h"
#include "host/ui/floor/floor_plan_saving.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/root/live_store.h"
#include "shared/floor/table_shape.h"

#include <algorithm>
#include <set>

namespace ostrel {

namespace {

// Connects the floor editor's screen to a FloorEditor, which holds the state, and to the host's
// floor services and dialogs. Plain edits go to m_editor and then through edited() to the
// changed() signal; zoom and pan send viewChanged() instead. Work that waits for a service or an
// answer runs as a coroutine spawned by a plain method. The model can be destroyed during such a
// wait, so a QPointer is checked before members are used again. Loading replaces the draft and its
// history, so switching or adding a floor asks about unsaved changes first.
constexpr double kZoomButtonStep = 1.25;
constexpr double kZoomWheelStep = 1.1;
constexpr double kHandleRadius = 14;
constexpr int kMinSeats = 1;
constexpr int kMaxSeats = 50;

QString tableName(const TablePlacement& table)
{
    // A label of spaces alone counts as blank, so the table can still be seen and picked in a
    // list.
    return table.label.trimmed().isEmpty() ? QStringLiteral("?") : table.label;
}

QString zoneKindName(const QString& kind)
{
    if (kind == QStringLiteral("wall"))
        return hs(QStringLiteral("Wall"));
    if (kind == QStringLiteral("label"))
        return hs(QStringLiteral("Label"));
    return hs(QStringLiteral("Area"));
}

QString mergeKey(const char* word, std::int64_t number)
{
    // Gives keys such as "name12": repeated edits of one field of one item join into one undo
    // step, while another item or field starts its own.
    return QString::fromLatin1(word) + QString::number(number);
}

bool contains(const TableIdSet& ids, std::int64_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::exception_ptr refusal(const char* text)
{
    // showError() is given an exception pointer, so a refusal found here is wrapped without being
    // thrown.
    return std::make_exception_ptr(RefusedAction(text));
}

} // namespace

FloorEditorModel::FloorEditorModel(QObject* parent) : FloorEditorModel(HostProviders::instance(), parent) {}

FloorEditorModel::FloorEditorModel(HostProviders& host, QObject* parent)
    : QObject(parent), m_host(host), m_overviewUse(host.overviewStore())
{
}

void FloorEditorModel::setScreen(QQuickItem* screen)
{
    if (screen == m_screen)
        return;
    m_screen = screen;
    Q_EMIT screenChanged();
}

void FloorEditorModel::setSnap(bool on)
{
    if (on == m_editor->snap)
        return;
    m_editor->snap = on;
    Q_EMIT changed();
}

QVariantList FloorEditorModel::floors() const
{
    QVariantList list;
    for (const RestaurantFloor& floor : m_editor->floors)
        list.append(QVariantMap{{QStringLiteral("id"), qint64(floor.id)}, {QStringLiteral("name"), floor.name}});
    return list;
}

int FloorEditorModel::floorIndex() const
{
    const auto& floors = m_editor->floors;
    const auto found = std::find_if(floors.begin(), floors.end(),
                                    [&](const RestaurantFloor& f) { return f.id == m_editor->floorId; });
    // Gives -1 while the floor is not in the list, as before the first load; currentFloor() turns
    // that into none.
    return found == floors.end() ? -1 : int(found - floors.begin());
}

std::optional<RestaurantFloor> FloorEditorModel::currentFloor() const
{
    const int index = floorIndex();
    if (index < 0)
        return std::nullopt;
    return m_editor->floors[std::size_t(index)];
}

QVariant FloorEditorModel::layout() const
{
    Json layout = m_editor->draft.layout().toJson();
    // The draft keeps unplaced tables as a separate list of ids, so the mark is added to each
    // table here.
    for (Json& table : layout["tables"])
        table["unplaced"] = contains(m_editor->draft.unplaced(), table["tableId"].get<std::int64_t>());
    // Zones are picked by their place in the list.
    int index = 0;
    for (Json& zone : layout["zones"])
        zone["index"] = index++;
    return jsonToVariant(layout);
}

QVariantList FloorEditorModel::tableRows(bool unplaced) const
{
    QVariantList rows;
    for (const TablePlacement& table : m_editor->draft.tables()) {
        // One loop serves both lists: a table is in the unplaced rows or in the others, never in
        // both.
        if (contains(m_editor->draft.unplaced(), table.tableId) != unplaced)
            continue;
        rows.append(QVariantMap{
            {QStringLiteral("id"), qint64(table.tableId)},
            {QStringLiteral("name"), tableName(table)},
            {QStringLiteral("seats"), table.seats},
            {QStringLiteral("round"), table.shape == QStringLiteral("round")},
            {QStringLiteral("selected"), m_editor->selection == FloorSelection::table(table.tableId)},
        });
    }
    return rows;
}

QVariantList FloorEditorModel::zoneRows() const
{
    QVariantList rows;
    const auto& zones = m_editor->draft.zones();
    for (std::size_t i = 0; i < zones.size(); ++i) {
        // A zone without a label shows its kind as the title and no subtitle; a named one shows
        // its kind below the name.
        const bool named = !zones[i].label.trimmed().isEmpty();
        const QString kind = zoneKindName(zones[i].kind);
        rows.append(QVariantMap{
            {QStringLiteral("index"), int(i)},
            {QStringLiteral("kind"), zones[i].kind},
            {QStringLiteral("title"), named ? zones[i].label : kind},
            {QStringLiteral("subtitle"), named ? kind : QString()},
            {QStringLiteral("selected"), m_editor->selection == FloorSelection::zone(std::int64_t(i))},
        });
    }
    return rows;
}

QString FloorEditorModel::selectedKind() const
{
    if (m_editor->selectedTable())
        return QStringLiteral("table");
    if (m_editor->selectedZone())
        return QStringLiteral("zone");
    // Also reached when the selection names something no longer in the draft.
    return {};
}

QVariantMap FloorEditorModel::selectedTable() const
{
    const auto table = m_editor->selectedTable();
    if (!table)
        return {};
    // "name" is for display and may be "?", while "label" is the text as entered. A table has an
    // id below 1 until it is saved, which "stored" tells.
    return {
        {QStringLiteral("id"), qint64(table->tableId)},
        {QStringLiteral("name"), tableName(*table)},
        {QStringLiteral("label"), table->label},
        {QStringLiteral("seats"), table->seats},
        {QStringLiteral("width"), table->width},
        {QStringLiteral("height"), table->height},
        {QStringLiteral("shape"), int(shapeChoiceOf(*table))},
        {QStringLiteral("unplaced"), contains(m_editor->draft.unplaced(), table->tableId)},
        {QStringLiteral("stored"), table->tableId >= 1},
    };
}

QVariantMap FloorEditorModel::selectedZone() const
{
    const auto zone = m_editor->selectedZone();
    if (!zone)
        return {};
    // selectedZone() gave a value, so m_editor->selection is set here.
    return {
        {QStringLiteral("index"), qint64(m_editor->selection->number)},
        {QStringLiteral("kind"), zone->kind},
        {QStringLiteral("label"), zone->label},
        {QStringLiteral("width"), zone->width},
        {QStringLiteral("height"), zone->height},
    };
}

void FloorEditorModel::setViewSize(double width, double height)
{
    const QSizeF size(width, height);
    if (size == m_editor->viewSize)
        return;
    const QPointF pan = m_editor->pan;
    m_editor->setViewSize(size);
    // A new size matters to the view only if it forced the pan to move.
    if (m_editor->pan != pan)
        Q_EMIT viewChanged();
}

void FloorEditorModel::setScale(double scale)
{
    // Drags and drops divide by the scale, so zero must never reach the editor.
    if (scale <= 0 || scale == m_editor->scale)
        return;
    m_editor->scale = scale;
    Q_EMIT scaleChanged();
}

void FloorEditorModel::edited()
{
    Q_EMIT changed();
}

// Reads the floors, the layout and the unplaced ids, and gives them to the editor only once all
// three have arrived. A read that fails on the way leaves the present draft and history as they
// were.
QCoro::Task<> FloorEditorModel::load(std::optional<std::int64_t> floorId)
{
    QPointer<FloorEditorModel> self(this);
    HostCore* core = m_host.openCore();
    if (!core)
        co_return;
    auto readingFloors = core->floorPlan.floors();
    std::vector<RestaurantFloor> floors = co_await readingFloors;
    // Without floors the editor is left as it is; on a first load it stays unloaded, and save()
    // does nothing.
    if (!self || floors.empty())
        co_return;
    const auto has = [&](std::int64_t id) {
        return std::any_of(floors.begin(), floors.end(), [&](const RestaurantFloor& f) { return f.id == id; });
    };
    // A floor asked for wins, then the one already shown if it still exists, then the first. After
    // floor 3 of 1, 2 and 3 is deleted, floor 1 is shown.
    const std::int64_t shown = floorId ? *floorId : has(m_editor->floorId) ? m_editor->floorId : floors.front().id;
    auto laying = core->floorPlan.layout(shown);
    const FloorLayout layout = co_await laying;
    auto readingUnplaced = core->floorPlan.unplacedTableIds();
    const std::set<std::int64_t> anyFloor = co_await readingUnplaced;
    if (!self)
        co_return;
    TableIdSet unplaced;
    // The ids read are matched against this layout, so the draft marks only tables it holds.
    for (const TablePlacement& table : layout.tables)
        if (anyFloor.contains(table.tableId))
            unplaced.push_back(table.tableId);
    m_editor->load(std::move(floors), shown, FloorDraft(layout.tables, layout.zones, unplaced));
    edited();
}

void FloorEditorModel::start()
{
    if (m_started)
        return;
    // Set before the load ends, so a second call during it does not read the floor again.
    m_started = true;
    if (m_host.openCore()) {
        spawn(guard(this, load()));
        return;
    }
    // Without an open core the load waits for the next coreChanged(). The connection serves once,
    // so later changes of the core do not load over edits through it.
    connect(&m_host, &HostProviders::coreChanged, this, [this] { spawn(guard(this, load())); },
            Qt::SingleShotConnection);
}

QCoro::Task<> FloorEditorModel::save()
{
    // The flag bars a second save while one is running, as when the keys are pressed again.
    if (!m_editor->loaded() || m_editor->saving)
        co_return;
    QPointer<FloorEditorModel> self(this);
    // This copy of the pointer keeps the editor alive through the save, even if the model is
    // destroyed.
    const std::shared_ptr<FloorEditor> editor = m_editor;
    // The outcome is read from here after the wait, not from the awaited task.
    const auto progress = std::make_shared<FloorSaveProgress>();
    editor->saving = true;
    // Announced before the wait, so the screen can show that a save is running.
    edited();
    HostCore& core = m_host.core();
    auto saving = guard(this, saveFloorPlan(editor, progress, core.floor, core.floorPlan, m_host.staffId()));
    co_await saving;
    // Comes before the check of `self`, because `editor` is held here and needs no model.
    editor->saving = false;
    if (!self)
        co_return;
    if (progress->done) {
        showToast(this, hs(QStringLiteral("Floor plan saved. Guests see it now.")));
        Q_EMIT closed();
        co_return;
    }
    // The history's snapshots hold temporary ids and marks that no longer match what is stored.
    if (progress->stored)
        editor->undo.clear();
    edited();
}

void FloorEditorModel::saveNow()
{
    spawn(save());
}

QCoro::Task<bool> FloorEditorModel::mayLeaveFloor()
{
    // Before the first load dirty() is false too, so leaving then asks nothing.
    if (!dirty())
        co_return true;
    auto asking = confirm(m_screen, hs(QStringLiteral("Discard changes?")),
                          hs(QStringLiteral("Your changes to the floor plan are not saved.")),
                          hs(QStringLiteral("Discard")), hs(QStringLiteral("Keep editing")), true);
    // No member is used after the answer; callers check for themselves that the model still
    // exists.
    co_return co_await asking;
}

QCoro::Task<> FloorEditorModel::closeAsked()
{
    QPointer<FloorEditorModel> self(this);
    auto asking = mayLeaveFloor();
    const bool leave = co_await asking;
    // The draft is not reset here: closed() only tells the screen that it may go.
    if (leave && self)
        Q_EMIT closed();
}

void FloorEditorModel::cancel()
{
    spawn(closeAsked());
}

QCoro::Task<> FloorEditorModel::switchAsked(std::int64_t floorId)
{
    // Picking the floor already shown neither asks about changes nor loads over them.
    if (floorId == m_editor->floorId)
        co_return;
    QPointer<FloorEditorModel> self(this);
    auto asking = mayLeaveFloor();
    if (!co_await asking || !self)
        co_return;
    auto loading = guard(this, load(floorId));
    co_await loading;
}

void FloorEditorModel::switchFloor(qint64 floorId)
{
    spawn(switchAsked(floorId));
}

QCoro::Task<> FloorEditorModel::addFloorAsked()
{
    QPointer<FloorEditorModel> self(this);
    // Asked before the name, because the new floor is loaded once stored and that drops the
    // present draft.
    auto leaving = mayLeaveFloor();
    if (!co_await leaving || !self)
        co_return;
    auto asking = promptText(m_screen, hs(QStringLiteral("Add floor")),
                             {.label = hs(QStringLiteral("Floor name")),
                              .initial = hs(QStringLiteral("First floor")),
                              .requiredText = hs(QStringLiteral("Enter a name for the floor")),
                              .action = hs(QStringLiteral("Add floor"))});
    const std::optional<QString> name = co_await asking;
    if (!name || !self)
        co_return;
    // The lambda captures nothing and gets all it needs as parameters. Parameters live in the
    // coroutine's own frame, while captures would live in the lambda object, which is gone when
    // this statement ends, before the coroutine has finished.
    auto adding = guard(this, [](QPointer<FloorEditorModel> model, FloorPlanService& plan, QString floorName,
                                 std::optional<std::int64_t> actor) -> QCoro::Task<> {
        auto storing = plan.addFloor(floorName, actor);
        const std::int64_t id = co_await storing;
        // By now the floor is stored; without the model only the loading is left out.
        if (model) {
            auto loading = model->load(id);
            co_await loading;
        }
    }(self, m_host.core().floorPlan, *name, m_host.staffId()));
    co_await adding;
}

void FloorEditorModel::addFloor()
{
    spawn(addFloorAsked());
}

QCoro::Task<> FloorEditorModel::renameFloorAsked()
{
    // This is a copy, so the id and the old name hold through the waits even if the list of floors
    // is replaced.
    const auto floor = currentFloor();
    if (!floor)
        co_return;
    QPointer<FloorEditorModel> self(this);
    auto asking = promptText(m_screen, hs(QStringLiteral("Rename floor")),
                             {.label = hs(QStringLiteral("Floor name")),
                              .initial = floor->name,
                              .requiredText = hs(QStringLiteral("Enter a name for the floor")),
                              .action = hs(QStringLiteral("Rename floor"))});
    const std::optional<QString> name = co_await asking;
    if (!name || !self)
        co_return;
    // Works on the shared editor rather than the model, so it needs no check after the wait. The
    // parameters are passed in for the same reason as in addFloorAsked().
    auto renaming = guard(this, [](std::shared_ptr<FloorEditor> editor, FloorPlanService& plan, std::int64_t id,
                                   QString floorName, std::optional<std::int64_t> actor) -> QCoro::Task<> {
        auto storing = plan.renameFloor(id, floorName, actor);
        co_await storing;
        // The name is changed in the list instead of loading again, which keeps unsaved edits and
        // the undo history.
        for (RestaurantFloor& f : editor->floors)
            if (f.id == id)
                f.name = floorName.trimmed();
    }(m_editor, m_host.core().floorPlan, floor->id, *name, m_host.staffId()));
    co_await renaming;
    if (self)
        edited();
}

void FloorEditorModel::renameFloor()
{
    spawn(renameFloorAsked());
}

QCoro::Task<> FloorEditorModel::deleteFloorAsked()
{
    const auto floor = currentFloor();
    // The last floor cannot be deleted from here, so a floor is left to show.
    if (!floor || m_editor->floors.size() < 2)
        co_return;
    QPointer<FloorEditorModel> self(this);
    auto asking =
        confirm(m_screen, hs(QStringLiteral("Delete floor {floor}?"), {{QStringLiteral("floor"), floor->name}}),
                hs(QStringLiteral("Its areas, walls and labels go with it. Move its tables to another floor first.")),
                hs(QStringLiteral("Delete")), {}, true);
    if (!co_await asking || !self)
        co_return;
    auto deleting = guard(this, [](QPointer<FloorEditorModel> model, FloorPlanService& plan, std::int64_t id,
                                   std::optional<std::int64_t> actor) -> QCoro::Task<> {
        auto storing = plan.deleteFloor(id, actor);
        co_await storing;
        if (model) {
            // Called without an id: the deleted floor is no longer in the list, so load() goes to
            // the first one.
            auto loading = model->load();
            co_await loading;
        }
    }(self, m_host.core().floorPlan, floor->id, m_host.staffId()));
    co_await deleting;
}

void FloorEditorModel::deleteFloor()
{
    spawn(deleteFloorAsked());
}

QCoro::Task<> FloorEditorModel::moveAsked()
{
    const auto table = m_editor->selectedTable();
    if (!table)
        co_return;
    // Ids below 1 belong to tables that are not stored yet.
    if (table->tableId < 1) {
        showError(this, refusal("Save the floor plan first, then move the table."));
        co_return;
    }
    QVariantList others;
    for (const RestaurantFloor& floor : m_editor->floors)
        if (floor.id != m_editor->floorId)
            others.append(QVariantMap{{QStringLiteral("id"), qint64(floor.id)}, {QStringLiteral("name"), floor.name}});
    QPointer<FloorEditorModel> self(this);
    auto asking = openDialog(m_screen, QStringLiteral("Ostrel.Floor.MoveToFloorDialog"),
                             {{QStringLiteral("floors"), others}});
    const std::optional<QVariant> chosen = co_await asking;
    // Closing the dialog without a choice leaves the table where it is.
    if (!chosen || !self)
        co_return;
    // Comes from the copy made before the dialog, so the table asked about is moved even if the
    // selection changed meanwhile.
    const std::int64_t tableId = table->tableId;
    const std::int64_t floorId = chosen->toLongLong();
    // This changes only the draft: it is one undo step and takes effect with the next save.
    m_editor->change([&](const FloorDraft& d) { return d.moveTableToFloor(tableId, floorId); });
    pickSelection(std::nullopt);
}

void FloorEditorModel::moveToFloor()
{
    spawn(moveAsked());
}

void FloorEditorModel::addTable()
{
    m_editor->addTable();
    edited();
}

void FloorEditorModel::addZone(const QString& kind)
{
    // A wall starts without text, an area or a label with a translated default.
    const QString label = kind == QStringLiteral("area")    ? hs(QStringLiteral("Area"))
                          : kind == QStringLiteral("label") ? hs(QStringLiteral("Entrance"))
                                                            : QString();
    m_editor->addZone(kind, label);
    Q_EMIT focusAsked();
    edited();
}

QCoro::Task<> FloorEditorModel::deleteAsked()
{
    const auto table = m_editor->selectedTable();
    // Only a stored table is checked and asked about. A new table or a zone is removed at once,
    // and undo can bring it back.
    if (table && table->tableId >= 1) {
        // With no current overview these checks are passed over, and the question below is still
        // asked.
        if (const auto& overviews = m_host.overview().current()) {
            for (const TableOverview& o : *overviews) {
                if (o.table.id != table->tableId)
                    continue;
                // Covers both sides of a join: a table joined to a main one, and a main table with
                // others joined to it.
                if (o.mainTable || !o.joined.empty()) {
                    showError(this, refusal(floor::kSeparateFirst));
                    co_return;
                }
                if (o.visit) {
                    showError(this, refusal("Close the open visit on this table first"));
                    co_return;
                }
            }
        }
        QPointer<FloorEditorModel> self(this);
        auto asking = confirm(m_screen, hs(QStringLiteral("Remove table {table}?"), {{QStringLiteral("table"), table->label}}),
                              hs(QStringLiteral("The table is removed when you save. Its past orders are kept.")),
                              hs(QStringLiteral("Remove")), {}, true);
        if (!co_await asking || !self)
            co_return;
        // The selection may have changed while the question was open, and removeSelected() works
        // on whatever is selected.
        m_editor->select(FloorSelection::table(table->tableId));
    } else if (!table && !m_editor->selectedZone()) {
        co_return;
    }
    m_editor->removeSelected();
    // removeSelected() has already cleared the selection; this call is for the two signals.
    pickSelection(std::nullopt);
}

void FloorEditorModel::deleteSelected()
{
    spawn(deleteAsked());
}

void FloorEditorModel::nudge(int dx, int dy)
{
    m_editor->nudge(dx, dy);
    edited();
}

void FloorEditorModel::undo()
{
    m_editor->undoChange();
    edited();
}

void FloorEditorModel::redo()
{
    m_editor->redoChange();
    edited();
}

void FloorEditorModel::pickSelection(std::optional<FloorSelection> selection)
{
    // Sent before the selection changes, so handlers connected directly still find the old item
    // selected.
    Q_EMIT focusAsked();
    m_editor->select(selection);
    edited();
}

void FloorEditorModel::pick(const QString& kind, qint64 number)
{
    if (kind == QStringLiteral("table"))
        pickSelection(FloorSelection::table(number));
    else if (kind == QStringLiteral("zone"))
        pickSelection(FloorSelection::zone(number));
    else
        pickSelection(std::nullopt);
}

void FloorEditorModel::arrange()
{
    // The whole arrangement is one change, so a single undo takes it back.
    m_editor->change([](const FloorDraft& d) { return d.arrangeInGrid(); });
    edited();
}

void FloorEditorModel::setTableName(qint64 tableId, const QString& text)
{
    m_editor->changeTable(
        tableId,
        [&](TablePlacement t) {
            t.label = text;
            return t;
        },
        mergeKey("name", tableId));
    edited();
}

void FloorEditorModel::stepTableSeats(qint64 tableId, int by)
{
    m_editor->changeTable(
        tableId,
        [&](TablePlacement t) {
            // At 50 seats a step up gives 50 again, and at 1 a step down gives 1.
            t.seats = std::clamp(t.seats + by, kMinSeats, kMaxSeats);
            return t;
        },
        mergeKey("seats", tableId));
    edited();
}

void FloorEditorModel::stepTableSize(qint64 tableId, int byWidth, int byHeight)
{
    m_editor->changeTable(
        tableId,
        [&](TablePlacement t) {
            t.width += byWidth;
            t.height += byHeight;
            return t;
        },
        mergeKey(byWidth != 0 ? "width" : "height", tableId));
    edited();
}

void FloorEditorModel::setTableShape(qint64 tableId, int choice)
{
    m_editor->changeTable(tableId,
                          [&](TablePlacement t) { return withShapeChoice(t, static_cast<TableShapeChoice>(choice)); });
    edited();
}

void FloorEditorModel::rotateTable(qint64 tableId)
{
    m_editor->changeTable(tableId, [](TablePlacement t) {
        // A table of 100 by 50 becomes 50 by 100. Its x and y stay, so it turns about its top left
        // corner, not its centre.
        std::swap(t.width, t.height);
        return t;
    });
    edited();
}

void FloorEditorModel::setZoneKind(int index, const QString& kind)
{
    // Zones have no id, so the index must come from the present list: removing a zone shifts the
    // ones after it.
    m_editor->changeZone(std::size_t(index), [&](FloorZone z) {
        z.kind = kind;
        return z;
    });
    edited();
}

void FloorEditorModel::setZoneText(int index, const QString& text)
{
    m_editor->changeZone(
        std::size_t(index),
        [&](FloorZone z) {
            z.label = text;
            return z;
        },
        mergeKey("zone", index));
    edited();
}

void FloorEditorModel::stepZoneSize(int index, int byWidth, int byHeight)
{
    m_editor->changeZone(
        std::size_t(index),
        [&](FloorZone z) {
            z.width += byWidth;
            z.height += byHeight;
            return z;
        },
        mergeKey(byWidth != 0 ? "zoneWidth" : "zoneHeight", index));
    edited();
}

QVariantMap FloorEditorModel::hitAt(double x, double y) const
{
    // The point stays in pixels, because the editor scales the items for the comparison. An empty
    // map means that nothing was hit.
    const auto hit = m_editor->hitAt(QPointF(x, y), kHandleRadius);
    if (!hit)
        return {};
    return {{QStringLiteral("kind"), hit->item.isTable() ? QStringLiteral("table") : QStringLiteral("zone")},
            {QStringLiteral("number"), qint64(hit->item.number)},
            {QStringLiteral("handle"), hit->handle}};
}

void FloorEditorModel::dragStart(const QString& kind, qint64 number)
{
    Q_EMIT focusAsked();
    // Any kind other than "table" is taken as a zone.
    m_editor->dragStart(kind == QStringLiteral("table") ? FloorSelection::table(number) : FloorSelection::zone(number));
    edited();
}

void FloorEditorModel::dragUpdate(double dx, double dy, bool resize)
{
    // Passed on in pixels since the last call; the editor adds them up and divides by the scale.
    m_editor->dragUpdate(QPointF(dx, dy), resize);
    edited();
}

void FloorEditorModel::dragEnd()
{
    // Ending a drag leaves the draft as the last update made it, so changed() is not sent.
    m_editor->dragEnd();
}

void FloorEditorModel::dropTable(qint64 tableId, double x, double y)
{
    // The editor takes a drop in floor units, unlike a drag: 300 pixels at a scale of 2 are 150. A
    // table missing from the draft sends no signal.
    if (!m_editor->dropTable(tableId, x / m_editor->scale, y / m_editor->scale))
        return;
    Q_EMIT focusAsked();
    edited();
}

void FloorEditorModel::zoomIn()
{
    // Multiplying here and dividing in zoomOut() makes the two undo each other, 1 to 1.25 and
    // back, unless a limit cuts a step short.
    m_editor->zoomTo(m_editor->zoom * kZoomButtonStep);
    Q_EMIT viewChanged();
}

void FloorEditorModel::zoomOut()
{
    m_editor->zoomTo(m_editor->zoom / kZoomButtonStep);
    Q_EMIT viewChanged();
}

void FloorEditorModel::fit()
{
    // Set directly, since the smallest zoom with no pan needs no focal point or clamping.
    m_editor->zoom = FloorEditor::kMinZoom;
    m_editor->pan = {};
    Q_EMIT viewChanged();
}

void FloorEditorModel::wheel(double angleY, double x, double y)
{
    // Qt's wheel turned away from the user (upwards) gives a positive angle.
    if (angleY == 0)
        return;
    // Only the sign of the angle counts, so a fast turn zooms no further per event than a slow
    // one. The point under the pointer stays in place.
    m_editor->zoomTo(angleY > 0 ? m_editor->zoom * kZoomWheelStep : m_editor->zoom / kZoomWheelStep, QPointF(x, y));
    Q_EMIT viewChanged();
}

void FloorEditorModel::panBy(double dx, double dy)
{
    m_editor->panBy(QPointF(dx, dy));
    Q_EMIT viewChanged();
}

// Returns true when the key is used up here and false when it is left to others. The order of the
// checks decides which keys work while typing and which need a selection.
bool FloorEditorModel::key(int code, int modifiers, bool repeat, bool inTextField)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (ctrl && code == Qt::Key_S) {
        // A held key saves once, but its repeats are still used up.
        if (!repeat)
            saveNow();
        return true;
    }
    // Saving is checked above so that it works while typing. From here on the keys belong to the
    // field: Backspace must delete a letter, not the table, and Ctrl+Z is left to the field.
    if (inTextField)
        return false;
    if (ctrl && code == Qt::Key_Z && !shift) {
        undo();
        return true;
    }
    // Ctrl+Z without Shift has returned above, so this is Ctrl+Shift+Z or Ctrl+Y.
    if (ctrl && (code == Qt::Key_Z || code == Qt::Key_Y)) {
        redo();
        return true;
    }
    if (!m_editor->selection) {
        if (code != Qt::Key_Escape)
            return false;
        // Escape first clears a selection and, pressed again, asks to close. Repeats are ignored
        // here, so holding the key does not run on from one to the other.
        if (!repeat)
            cancel();
        return true;
    }
    switch (code) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        // Without this check a held key could start the deletion, and its question, again and
        // again.
        if (!repeat)
            deleteSelected();
        return true;
    case Qt::Key_Escape:
        m_editor->select(std::nullopt);
        edited();
        return true;
    // Repeats are let through for the arrows: a held key keeps moving the item, and the shared
    // "nudge" key makes the run one undo step.
    case Qt::Key_Left:
        nudge(-1, 0);
        return true;
    case Qt::Key_Right:
        nudge(1, 0);
        return true;
    case Qt::Key_Up:
        nudge(0, -1);
        return true;
    case Qt::Key_Down:
        nudge(0, 1);
        return true;
    default:
        return false;
    }
}

} // namespace ostrel
