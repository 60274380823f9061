// The Tables section of the Settings page.
#include "host/ui/settings/tables_section_model.h"

#include "core/async/task.h"
#include "host/texts/host_texts.h"
#include "host/ui/kit/dialogs.h"
#include "host/ui/kit/guard.h"
#include "host/ui/kit/screen_action.h"
#include "host/ui/root/host_providers.h"
#include "host/ui/settings/settings_rules.h"
#include "shared/floor/next_table_label.h"

namespace ostrel {

// Lists the tables as chips and runs the steps that add, rename, reseat or remove one. Chips are
// built at each read from the live tables and floor names; changes go to the floor service, and
// the chips are read anew when a store signals. The public calls check the permission and start a
// coroutine that asks first and stores after. The menu's coroutine hands a copy of the table to
// the step that was picked. Every question is awaited, so the model and the screen item are
// checked again before either is used.
TablesSectionModel::TablesSectionModel(QObject* parent) : TablesSectionModel(HostProviders::instance(), parent) {}

TablesSectionModel::TablesSectionModel(HostProviders& host, QObject* parent) : QObject(parent), m_host(host)
{
    // Labels and seats come from one store and floor names from the other, and a chip's text needs
    // both, so they feed the same signal.
    for (LiveStore* store : {host.tablesStore(), host.tableFloorNamesStore()})
        connect(store, &LiveStore::changed, this, &TablesSectionModel::changed);
    connect(host.session(), &StaffSession::changed, this, &TablesSectionModel::changed);
}

bool TablesSectionModel::canManage() const
{
    return m_host.session()->canManage();
}

QVariantList TablesSectionModel::chips() const
{
    const auto& names = m_host.tableFloorNames().current();
    QVariantList list;
    for (const DiningTable& table : m_host.tables().current().value_or(std::vector<DiningTable>())) {
        QString floor;
        // Floor names arrive apart from the tables. Until they are there, or when a table has no
        // entry, the floor stays empty and the chip reads like "5 · 4 seats".
        if (names) {
            if (const auto found = names->find(table.id); found != names->end())
                floor = found->second;
        }
        list.append(QVariantMap{{QStringLiteral("id"), qint64(table.id)},
                                {QStringLiteral("text"), tableChipText(table.label, floor, table.seats)}});
    }
    return list;
}

QString TablesSectionModel::nextLabel() const
{
    // With no table list yet the labels are empty. The result only fills the prompt at the start,
    // and staff can type over it.
    std::vector<QString> labels;
    for (const DiningTable& table : m_host.tables().current().value_or(std::vector<DiningTable>()))
        labels.push_back(table.label);
    return nextTableLabel(labels);
}

void TablesSectionModel::add(QQuickItem* context)
{
    // Without the permission the call does nothing. addAsked() takes the item as a QPointer, so
    // the pointer in its frame turns null if the item is destroyed.
    if (canManage())
        runAction(this, QStringLiteral("add"), [=, this] { return addAsked(context); });
}

QCoro::Task<> TablesSectionModel::addAsked(QPointer<QQuickItem> context)
{
    // The page can go away while the prompt is open, and m_host is reached through this model, so
    // its life has to be tracked over the await.
    QPointer<TablesSectionModel> self(this);
    auto asking = promptText(context, hs(QStringLiteral("New table name")), {.initial = nextLabel()});
    const std::optional<QString> label = co_await asking;
    // No answer, a destroyed model or a destroyed item each end the step with nothing stored.
    if (!label || !self || !context)
        co_return;
    // Host and label are parameters so that they live in the coroutine's frame; captures would end
    // with the lambda object after this statement. An exception from core() or addTable() lands in
    // the task, where the guard awaits it.
    auto adding = [](HostProviders* host, QString label) -> QCoro::Task<> {
        auto storing = host->core().floor.addTable(label, FloorService::kDefaultSeats, true, host->staffId());
        co_await storing;
    }(&m_host, *label);
    auto guarding = guard(QPointer<QObject>(context.data()), std::move(adding));
    co_await guarding;
}

void TablesSectionModel::manage(QQuickItem* context, qint64 tableId)
{
    if (canManage())
        runAction(this, QStringLiteral("manage") + u' ' + QString::number(tableId), [=, this] {
            return manageAsked(context, tableId);
        });
}

QCoro::Task<> TablesSectionModel::manageAsked(QPointer<QQuickItem> context, std::int64_t tableId)
{
    const auto& tables = m_host.tables().current();
    if (!tables)
        co_return;
    // The table may have left the list since its chip was drawn; then no menu opens.
    const auto found = std::find_if(tables->begin(), tables->end(), [&](const DiningTable& t) { return t.id == tableId; });
    if (found == tables->end())
        co_return;
    // Copied before the await, because the list that `found` points into can be replaced while the
    // menu is open. The steps below start from the label and seats of that moment.
    const DiningTable table = *found;
    QPointer<TablesSectionModel> self(this);
    auto asking = openDialog(context, QStringLiteral("Ostrel.Settings.TableMenuDialog"),
                             {{QStringLiteral("title"), hs(QStringLiteral("Table {table}"), {{"table", table.label}})}});
    const std::optional<QVariant> chosen = co_await asking;
    if (!chosen || !self || !context)
        co_return;
    const QString entry = chosen->toString();
    // The menu answers with a plain string, and one that matches none of these three changes
    // nothing.
    if (entry == u"rename") {
        auto renaming = rename(context, table);
        co_await renaming;
    } else if (entry == u"seats") {
        auto seating = changeSeats(context, table);
        co_await seating;
    } else if (entry == u"remove") {
        auto removing = remove(context, table);
        co_await removing;
    }
}

// The table comes by value, so it lives in this coroutine's frame for as long as the prompt is
// open.
QCoro::Task<> TablesSectionModel::rename(QPointer<QQuickItem> context, DiningTable table)
{
    QPointer<TablesSectionModel> self(this);
    auto asking = promptText(context, hs(QStringLiteral("Table name")), {.initial = table.label});
    const std::optional<QString> label = co_await asking;
    if (!label || !self || !context)
        co_return;
    // Only the label is given and the seats' place holds nullopt; changeSeats() fills the two the
    // other way round.
    auto guarding = guard(QPointer<QObject>(context.data()),
                          m_host.core().floor.updateTable(table.id, *label, std::nullopt, m_host.staffId()));
    co_await guarding;
}

QCoro::Task<> TablesSectionModel::changeSeats(QPointer<QQuickItem> context, DiningTable table)
{
    QPointer<TablesSectionModel> self(this);
    // The prompt starts from the present number of seats and is given the allowed range.
    auto asking = promptNumber(context, hs(QStringLiteral("Seats")), table.seats, kMinSeats, kMaxSeats);
    const std::optional<int> seats = co_await asking;
    if (!seats || !self || !context)
        co_return;
    auto guarding = guard(QPointer<QObject>(context.data()),
                          m_host.core().floor.updateTable(table.id, std::nullopt, *seats, m_host.staffId()));
    co_await guarding;
}

QCoro::Task<> TablesSectionModel::remove(QPointer<QQuickItem> context, DiningTable table)
{
    QPointer<TablesSectionModel> self(this);
    auto asking = confirm(context, hs(QStringLiteral("Remove table {table}?"), {{"table", table.label}}),
                          hs(QStringLiteral("Past orders are kept.")), hs(QStringLiteral("Remove")), {}, true);
    const bool confirmed = co_await asking;
    if (!confirmed || !self || !context)
        co_return;
    // The table is archived, in keeping with the prompt's promise that past orders are kept.
    auto guarding = guard(QPointer<QObject>(context.data()), m_host.core().floor.archiveTable(table.id, m_host.staffId()));
    co_await guarding;
}

} // namespace ostrel
