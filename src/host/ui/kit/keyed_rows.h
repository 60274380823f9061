#pragma once

#include "host/ui/kit/id_rows.h"

#include <QByteArrayList>
#include <QHash>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace ostrel {

// One row of a keyed list: its lasting key and one value for each role, in the roles' order.
struct KeyedRow {
    QVariant key;
    QVariantList values;
};

// Rows of plain values that keep their identity by key: a new list arrives as the fewest row
// signals, and of the rows that stay only the roles that changed are reported.
class KeyedRows : public IdRows {
    Q_OBJECT
    QML_ANONYMOUS

public:
    // The "key" role comes first, then `roles` in the order of each row's values.
    KeyedRows(QByteArrayList roles, QObject* parent);

    [[nodiscard]] const KeyedRow& row(int at) const { return m_rows.find(ids()[at]).value(); }
    // The role's value in the row; an invalid value past the end.
    [[nodiscard]] QVariant value(int at, const QByteArray& role) const;

    // Brings the rows to `rows`; their keys are distinct.
    void sync(std::vector<KeyedRow> rows);

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    static constexpr int kKeyRole = Qt::UserRole + 1;

    QByteArrayList m_roles;
    QHash<QString, KeyedRow> m_rows;
};

// The rows with those already `shown` in their shown order, and the others after them in theirs:
// a list held still while a pointer rests on it adds new rows where they push no row.
[[nodiscard]] std::vector<KeyedRow> inShownPlaces(std::vector<KeyedRow> rows, const QStringList& shown);

// Maps shown whole as one "entry" role, keyed by their `keyField`.
[[nodiscard]] std::vector<KeyedRow> entryRows(const QVariantList& entries, const QString& keyField);

} // namespace ostrel
