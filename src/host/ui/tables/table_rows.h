#pragma once

#include "host/ui/tables/tables_rules.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <vector>

namespace ostrel {

// One table as a grid tile or an attention row shows it.
struct TableRow {
    std::int64_t id = 0;
    QString label;
    TableTone tone = TableTone::free;
    // The tile's caption, or the attention row's title.
    QString text;
    // Where a wait timer starts; none shows no timer.
    std::optional<QDateTime> since;
    // The tile's bill total; empty when it shows none.
    QString total;

    friend bool operator==(const TableRow&, const TableRow&) = default;
};

[[nodiscard]] TableRow tileRow(const TableOverview& overview, const MoneyFormat& money);
[[nodiscard]] TableRow attentionRow(const TableOverview& overview, const MoneyFormat& money);

// Tables in the order given, following each new list in place.
class TableRowList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of TablesPageModel")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, LabelRole, ToneRole, TextRole, SinceRole, TimedRole, TotalRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void show(std::vector<TableRow> rows);
    [[nodiscard]] const std::vector<TableRow>& rows() const { return m_rows; }

Q_SIGNALS:
    void countChanged();

private:
    std::vector<TableRow> m_rows;
};

} // namespace ostrel
