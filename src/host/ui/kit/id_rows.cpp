// A list model keyed by stable ids that follows a new order of ids row by row.
#include "host/ui/kit/id_rows.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace ostrel {

namespace {

// Which entries make up one longest increasing run of `values`: those rows need no move.
std::vector<bool> longestRun(const std::vector<int>& values)
{
    std::vector<int> tails;
    std::vector<int> before(values.size(), -1);
    for (int i = 0; i < int(values.size()); ++i) {
        const auto at = std::ranges::lower_bound(tails, values[i], {}, [&](int index) { return values[index]; });
        if (at != tails.begin())
            before[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> kept(values.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[i])
        kept[i] = true;
    return kept;
}

} // namespace

int IdRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

void IdRows::syncIds(const QStringList& target)
{
    const int before = count();
    // The usual changes of a long list, none or rows only added at its end, cost no lookups.
    if (target.size() >= before && std::equal(m_ids.cbegin(), m_ids.cend(), target.cbegin())) {
        if (target.size() > before) {
            beginInsertRows({}, before, int(target.size()) - 1);
            m_ids.append(target.sliced(before));
            endInsertRows();
            Q_EMIT countChanged();
        }
        return;
    }
    QHash<QString, int> targetRow;
    targetRow.reserve(target.size());
    for (int row = 0; row < target.size(); ++row)
        targetRow.insert(target[row], row);

    // Runs of neighbouring rows go in one signal.
    for (int last = count() - 1; last >= 0; --last) {
        if (targetRow.contains(m_ids[last]))
            continue;
        int first = last;
        while (first > 0 && !targetRow.contains(m_ids[first - 1]))
            --first;
        beginRemoveRows({}, first, last);
        m_ids.remove(first, last - first + 1);
        endRemoveRows();
        last = first;
    }

    std::vector<int> order;
    order.reserve(m_ids.size());
    for (const QString& id : std::as_const(m_ids))
        order.push_back(targetRow.value(id));
    const std::vector<bool> kept = longestRun(order);
    QSet<QString> placed;
    QSet<QString> present;
    for (int row = 0; row < count(); ++row) {
        present.insert(m_ids[row]);
        if (kept[row])
            placed.insert(m_ids[row]);
    }
    // Each row off the run moves once, to just after the nearest placed row before it.
    for (int t = 0; t < target.size(); ++t) {
        const QString& id = target[t];
        if (placed.contains(id) || !present.contains(id))
            continue;
        int to = 0;
        for (int p = t - 1; p >= 0; --p) {
            if (placed.contains(target[p])) {
                to = rowOf(target[p]) + 1;
                break;
            }
        }
        const int from = rowOf(id);
        moveRow(from, from < to ? to - 1 : to);
        placed.insert(id);
    }

    for (int row = 0; row < target.size(); ++row) {
        if (row < count() && m_ids[row] == target[row])
            continue;
        int last = row;
        while (last + 1 < target.size() && !present.contains(target[last + 1]))
            ++last;
        beginInsertRows({}, row, last);
        for (int at = row; at <= last; ++at)
            m_ids.insert(at, target[at]);
        endInsertRows();
        row = last;
    }
    if (count() != before)
        Q_EMIT countChanged();
}

void IdRows::rowChanged(const QString& id, const QList<int>& roles)
{
    const int row = rowOf(id);
    if (row >= 0)
        Q_EMIT dataChanged(index(row), index(row), roles);
}

void IdRows::moveRow(int from, int to)
{
    if (from == to)
        return;
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    m_ids.move(from, to);
    endMoveRows();
}

} // namespace ostrel
