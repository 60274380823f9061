#pragma once

#include "host/ui/kit/id_rows.h"
#include "host/ui/tables/tables_rules.h"

#include <QHash>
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

// Tables in the order given, following each new list row by row: a table that changes what it
// says changes its own row only.
class TableRowList : public IdRows {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of TablesPageModel")

public:
    enum Role { IdRole = Qt::UserRole + 1, LabelRole, ToneRole, TextRole, SinceRole, TimedRole, TotalRole };

    using IdRows::IdRows;

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void show(std::vector<TableRow> rows);
    [[nodiscard]] const std::vector<TableRow>& rows() const { return m_rows; }

private:
    std::vector<TableRow> m_rows;
    QHash<QString, TableRow> m_byId;
};

} // namespace ostrel
