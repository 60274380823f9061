#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QVariantList>

#include <cstdint>
#include <vector>

namespace ostrel {

// One row of a keyed list: its lasting key and one value for each role, in the roles' order.
struct KeyedRow {
    std::int64_t key = 0;
    QVariantList values;
};

// A list whose rows keep their identity by key. A new list is reached with the fewest row
// signals: gone rows removed, new ones inserted in runs, a row that changed place moved
// once, and only the roles that changed of the rows that stayed reported; never a reset.
// So a view keeps its delegates for every row that stays, and a change costs what it touches.
class KeyedRows : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // The "key" role comes first, then `roles` in the order of each row's values.
    KeyedRows(QByteArrayList roles, QObject* parent);

    [[nodiscard]] int count() const { return int(m_rows.size()); }
    [[nodiscard]] const KeyedRow& row(int at) const { return m_rows[std::size_t(at)]; }
    // The role's value in the row; an invalid value past the end.
    [[nodiscard]] QVariant value(int at, const QByteArray& role) const;

    // Brings the rows to `rows`; their keys are distinct.
    void sync(std::vector<KeyedRow> rows);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    static constexpr int kKeyRole = Qt::UserRole + 1;

    void removeGone(const std::vector<KeyedRow>& rows);
    void placeInOrder(std::vector<KeyedRow>& rows);
    void updateValues(std::vector<KeyedRow>& rows);
    [[nodiscard]] int indexOf(std::int64_t key) const;

    QByteArrayList m_roles;
    std::vector<KeyedRow> m_rows;
};

} // namespace ostrel
