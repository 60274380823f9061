#pragma once

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace ostrel {

// A list model whose rows are keyed by stable ids. It reaches a new order of ids with removes,
// the fewest moves and inserts, so views keep the delegates of the rows that stay.
class IdRows : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] const QStringList& ids() const { return m_ids; }
    [[nodiscard]] int count() const { return int(m_ids.size()); }
    // -1 when the id has no row.
    [[nodiscard]] int rowOf(const QString& id) const { return int(m_ids.indexOf(id)); }
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;

Q_SIGNALS:
    void countChanged();

protected:
    void syncIds(const QStringList& target);
    // Tells the views that these roles of the id's row changed; nothing when it has no row.
    void rowChanged(const QString& id, const QList<int>& roles);

private:
    // `to` is the row the moved one ends at.
    void moveRow(int from, int to);

    QStringList m_ids;
};

} // namespace ostrel
