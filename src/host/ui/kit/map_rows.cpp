// Rows of plain values keyed by one field, changed one row at a time.
#include "host/ui/kit/map_rows.h"

namespace ostrel {

// Keeps each row's values in a hash by id, while the base keeps the order of the ids; data joins
// the two. show compares the new values with the old, swaps them in, and then reports the rows
// that differ.
MapRows::MapRows(QString key, QObject* parent) : IdRows(parent), m_key(std::move(key)) {}

void MapRows::show(const QVariantList& rows)
{
    QStringList ids;
    QHash<QString, QVariantMap> next;
    ids.reserve(rows.size());
    next.reserve(rows.size());
    for (const QVariant& row : rows) {
        QVariantMap values = row.toMap();
        // Keys should be unique: of two rows with one key, the later values win.
        const QString id = values.value(m_key).toString();
        ids << id;
        next.insert(id, std::move(values));
    }
    QStringList changed;
    for (auto it = next.cbegin(); it != next.cend(); ++it) {
        const auto before = m_rows.constFind(it.key());
        if (before != m_rows.cend() && *before != it.value())
            changed << it.key();
    }
    // Stored before the ids change, so whoever reads a row during syncIds finds its new values.
    m_rows = std::move(next);
    syncIds(ids);
    for (const QString& id : std::as_const(changed))
        rowChanged(id, {entryRole});
}

QVariant MapRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count() || role != entryRole)
        return {};
    return m_rows.value(ids()[index.row()]);
}

QHash<int, QByteArray> MapRows::roleNames() const
{
    return {{entryRole, "entry"}};
}

} // namespace ostrel
