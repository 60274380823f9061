// The activity log's shown rows as a list model keyed by entry id.
#include "host/ui/reports/activity_rows.h"

#include "host/ui/kit/labels.h"

#include <QSet>

namespace ostrel {

namespace {

// Turns log entries into finished display rows and keeps a list model in step with each new set of
// them. The activityRow function formats one entry, and show() then compares ids with the rows it
// holds, so that views see small removals, insertions and changes rather than a reset.
QString whoIcon(const ActivityEntry& entry)
{
    if (entry.byGuest)
        return QStringLiteral("smartphone");
    // The kitchen source is tested before the staff id, so a kitchen entry without one does not
    // end up with the settings icon.
    if (entry.source == QLatin1StringView(ActivityLog::kKitchenSource))
        return QStringLiteral("soup_kitchen");
    if (!entry.staffId)
        return QStringLiteral("settings");
    return QStringLiteral("person");
}

} // namespace

ActivityRow activityRow(const ActivityEntry& entry, const MoneyFormat& money)
{
    return {.id = entry.id,
            .time = timeText(entry.time.toLocalTime()),
            .kindIcon = activityKindIcon(activityKind(entry.action)),
            .label = activityLabel(entry.action),
            .table = entry.table,
            .details = activityDetails(entry, money),
            .who = activityWho(entry),
            .whoIcon = whoIcon(entry)};
}

int ActivityRows::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent, which is one of the rows, has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ActivityRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ActivityRow& row = m_rows[std::size_t(index.row())];
    switch (role) {
    case TimeRole:
        return row.time;
    case KindIconRole:
        return row.kindIcon;
    case LabelRole:
        return row.label;
    case TableRole:
        return row.table;
    case DetailsRole:
        return row.details;
    case WhoRole:
        return row.who;
    case WhoIconRole:
        return row.whoIcon;
    default:
        return {};
    }
}

QHash<int, QByteArray> ActivityRows::roleNames() const
{
    return {{TimeRole, "time"},       {KindIconRole, "kindIcon"}, {LabelRole, "label"},     {TableRole, "table"},
            {DetailsRole, "details"}, {WhoRole, "who"},           {WhoIconRole, "whoIcon"}};
}

void ActivityRows::show(std::vector<ActivityRow> rows)
{
    QSet<std::int64_t> kept;
    for (const ActivityRow& row : rows)
        kept.insert(row.id);
    // Going from the end keeps the positions still to be visited unchanged when a row is erased.
    for (int at = rowCount() - 1; at >= 0; --at) {
        if (!kept.contains(m_rows[std::size_t(at)].id)) {
            beginRemoveRows({}, at, at);
            m_rows.erase(m_rows.begin() + at);
            endRemoveRows();
        }
    }
    // Both lists are now in the same order, the new one with rows the old one lacks.
    for (std::size_t at = 0; at < rows.size(); ++at) {
        // Kept rows must come in the same relative order in both lists, and ids must be unique.
        // With 5, 3 held and 7, 5, 3 wanted, 7 differs from 5 and is inserted at 0; 5 then stands
        // at 1 and matches.
        if (at < m_rows.size() && m_rows[at].id == rows[at].id) {
            if (!(m_rows[at] == rows[at])) {
                m_rows[at] = std::move(rows[at]);
                Q_EMIT dataChanged(index(int(at)), index(int(at)));
            }
            continue;
        }
        // At the end of m_rows this appends. The begin and end calls must enclose the change to
        // m_rows, or attached views lose track of the row positions.
        beginInsertRows({}, int(at), int(at));
        m_rows.insert(m_rows.begin() + std::ptrdiff_t(at), std::move(rows[at]));
        endInsertRows();
    }
}

} // namespace ostrel
