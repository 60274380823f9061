// A list model that follows new lists by the row.
#include "keyed_rows.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace ostrel {

namespace {

// The positions in `places` of one longest strictly rising run, not necessarily adjacent.
std::vector<bool> longestRise(const std::vector<int>& places)
{
    std::vector<int> tails;
    std::vector<int> before(places.size(), -1);
    for (int i = 0; i < int(places.size()); ++i) {
        const auto at = std::ranges::lower_bound(tails, places[std::size_t(i)], {},
                                                 [&](int index) { return places[std::size_t(index)]; });
        if (at != tails.begin())
            before[std::size_t(i)] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> kept(places.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[std::size_t(i)])
        kept[std::size_t(i)] = true;
    return kept;
}

} // namespace

KeyedRows::KeyedRows(QByteArrayList roles, QObject* parent) : QAbstractListModel(parent), m_roles(std::move(roles)) {}

QVariant KeyedRows::value(int at, const QByteArray& role) const
{
    const qsizetype column = m_roles.indexOf(role);
    if (at < 0 || at >= count() || column < 0)
        return {};
    return row(at).values.value(column);
}

int KeyedRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant KeyedRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const KeyedRow& shown = row(index.row());
    if (role == kKeyRole)
        return QVariant::fromValue(qint64(shown.key));
    return shown.values.value(role - kKeyRole - 1);
}

QHash<int, QByteArray> KeyedRows::roleNames() const
{
    QHash<int, QByteArray> names{{kKeyRole, QByteArrayLiteral("key")}};
    for (int i = 0; i < int(m_roles.size()); ++i)
        names.insert(kKeyRole + 1 + i, m_roles[i]);
    return names;
}

int KeyedRows::indexOf(std::int64_t key) const
{
    const auto found = std::ranges::find(m_rows, key, &KeyedRow::key);
    return found == m_rows.end() ? -1 : int(found - m_rows.begin());
}

void KeyedRows::sync(std::vector<KeyedRow> rows)
{
    const int before = count();
    removeGone(rows);
    placeInOrder(rows);
    updateValues(rows);
    if (count() != before)
        Q_EMIT countChanged();
}

void KeyedRows::removeGone(const std::vector<KeyedRow>& rows)
{
    QSet<std::int64_t> kept;
    kept.reserve(qsizetype(rows.size()));
    for (const KeyedRow& next : rows)
        kept.insert(next.key);
    for (int last = count() - 1; last >= 0; --last) {
        if (kept.contains(m_rows[std::size_t(last)].key))
            continue;
        int first = last;
        while (first > 0 && !kept.contains(m_rows[std::size_t(first - 1)].key))
            --first;
        beginRemoveRows({}, first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        last = first;
    }
}

// The rows that keep their order among themselves stay put; every other row is moved once to
// just after the row that precedes it in the new list, and new rows arrive there in runs.
void KeyedRows::placeInOrder(std::vector<KeyedRow>& rows)
{
    const int total = int(rows.size());
    QHash<std::int64_t, int> place;
    place.reserve(total);
    for (int t = 0; t < total; ++t)
        place.insert(rows[std::size_t(t)].key, t);
    std::vector<int> places;
    places.reserve(m_rows.size());
    for (const KeyedRow& shown : m_rows)
        places.push_back(place.value(shown.key));
    std::vector<bool> present(rows.size(), false);
    std::vector<bool> stays(rows.size(), false);
    const std::vector<bool> rising = longestRise(places);
    for (std::size_t i = 0; i < places.size(); ++i) {
        present[std::size_t(places[i])] = true;
        stays[std::size_t(places[i])] = rising[i];
    }

    for (int t = 0; t < total;) {
        if (stays[std::size_t(t)]) {
            ++t;
            continue;
        }
        const int to = t == 0 ? 0 : indexOf(rows[std::size_t(t - 1)].key) + 1;
        if (!present[std::size_t(t)]) {
            int end = t + 1;
            while (end < total && !present[std::size_t(end)])
                ++end;
            beginInsertRows({}, to, to + end - t - 1);
            m_rows.insert(m_rows.begin() + to, rows.begin() + t, rows.begin() + end);
            endInsertRows();
            t = end;
            continue;
        }
        const int from = indexOf(rows[std::size_t(t)].key);
        if (from != to) {
            beginMoveRows({}, from, from, {}, to);
            if (from < to)
                std::rotate(m_rows.begin() + from, m_rows.begin() + from + 1, m_rows.begin() + to);
            else
                std::rotate(m_rows.begin() + to, m_rows.begin() + from, m_rows.begin() + from + 1);
            endMoveRows();
        }
        ++t;
    }
}

void KeyedRows::updateValues(std::vector<KeyedRow>& rows)
{
    for (int i = 0; i < count(); ++i) {
        QVariantList& shown = m_rows[std::size_t(i)].values;
        QVariantList& next = rows[std::size_t(i)].values;
        QList<int> changed;
        for (int column = 0; column < int(next.size()); ++column) {
            if (column >= shown.size() || shown[column] != next[column])
                changed << kKeyRole + 1 + column;
        }
        if (changed.isEmpty())
            continue;
        shown = std::move(next);
        Q_EMIT dataChanged(index(i), index(i), changed);
    }
}

} // namespace ostrel
