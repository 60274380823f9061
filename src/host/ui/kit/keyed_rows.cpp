// Rows of plain values that follow new lists by the row.
#include "host/ui/kit/keyed_rows.h"

#include <QSet>

#include <algorithm>

namespace ostrel {

// Keeps each row's values in a hash under the text of its key, while the inherited id list holds
// the order; a read goes from row number to id to hash entry. Each listed id therefore needs an
// entry in m_rows, because row() uses what it finds unchecked. sync protects this by storing new
// values first, then letting syncIds move the views, and only then dropping entries that are gone.
KeyedRows::KeyedRows(QByteArrayList roles, QObject* parent) : IdRows(parent), m_roles(std::move(roles)) {}

// The "key" role is found here only if the constructor's roles name it, since m_roles holds just
// the value roles.
QVariant KeyedRows::value(int at, const QByteArray& role) const
{
    const qsizetype column = m_roles.indexOf(role);
    if (at < 0 || at >= count() || column < 0)
        return {};
    return row(at).values.value(column);
}

QVariant KeyedRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const KeyedRow& shown = row(index.row());
    if (role == kKeyRole)
        return shown.key;
    // The first value role is kKeyRole + 1 and gives column 0. Built-in roles such as
    // Qt::DisplayRole give a negative column, for which QList::value returns an invalid QVariant.
    return shown.values.value(role - kKeyRole - 1);
}

QHash<int, QByteArray> KeyedRows::roleNames() const
{
    QHash<int, QByteArray> names{{kKeyRole, QByteArrayLiteral("key")}};
    for (int i = 0; i < int(m_roles.size()); ++i)
        names.insert(kKeyRole + 1 + i, m_roles[i]);
    return names;
}

void KeyedRows::sync(std::vector<KeyedRow> rows)
{
    QStringList keys;
    keys.reserve(qsizetype(rows.size()));
    std::vector<std::pair<QString, QList<int>>> changed;
    for (KeyedRow& row : rows) {
        // The text is the identity, so a key of 7 and a key of "7" mean the same row.
        QString key = row.key.toString();
        if (const auto before = m_rows.find(key); before != m_rows.end()) {
            QList<int> roles;
            for (int column = 0; column < int(row.values.size()); ++column) {
                // A column the stored row didn't have counts as changed. Going from {"x", 3} to
                // {"x", 4} reports only kKeyRole + 2.
                if (column >= before->values.size() || before->values[column] != row.values[column])
                    roles << kKeyRole + 1 + column;
            }
            if (!roles.isEmpty()) {
                *before = std::move(row);
                changed.emplace_back(key, std::move(roles));
            }
        } else {
            m_rows.insert(key, std::move(row));
        }
        keys << std::move(key);
    }
    // Gone rows stay readable until the views have let them go.
    syncIds(keys);
    // The hash now holds old and new keys together. Going from a, b, c to c, d leaves four entries
    // against two keys, so a and b go; equal sizes mean nothing left.
    if (m_rows.size() > keys.size()) {
        const QSet<QString> kept(keys.cbegin(), keys.cend());
        m_rows.removeIf([&](const auto& entry) { return !kept.contains(entry.key()); });
    }
    // Reported last, when the ids stand in their final rows, because rowChanged finds the row by
    // its id.
    for (const auto& [key, roles] : changed)
        rowChanged(key, roles);
}

std::vector<KeyedRow> inShownPlaces(std::vector<KeyedRow> rows, const QStringList& shown)
{
    QHash<QString, qsizetype> place;
    for (qsizetype i = 0; i < shown.size(); ++i)
        place.insert(shown[i], i);
    // Keys not shown all get place shown.size(), and the stable sort keeps their order. With a, b
    // shown, the rows c, b, a, d become a, b, c, d.
    std::ranges::stable_sort(rows, {}, [&](const KeyedRow& row) { return place.value(row.key.toString(), shown.size()); });
    return rows;
}

std::vector<KeyedRow> entryRows(const QVariantList& entries, const QString& keyField)
{
    std::vector<KeyedRow> rows;
    rows.reserve(std::size_t(entries.size()));
    // An entry without the field gets an invalid key, whose text is empty.
    for (const QVariant& entry : entries)
        rows.push_back({entry.toMap().value(keyField), {entry}});
    return rows;
}

} // namespace ostrel
