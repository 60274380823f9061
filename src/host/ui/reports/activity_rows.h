#pragma once

#include "host/ui/kit/activity_labels.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <vector>

namespace ostrel {

// One shown row of the activity log, in the staff language.
struct ActivityRow {
    std::int64_t id = 0;
    QString time;
    QString kindIcon;
    QString label;
    QString table;
    QString details;
    QString who;
    QString whoIcon;

    friend bool operator==(const ActivityRow&, const ActivityRow&) = default;
};

[[nodiscard]] ActivityRow activityRow(const ActivityEntry& entry, const MoneyFormat& money);

// The entries that pass the filters, newest first, kept row by row by the entries' ids.
class ActivityRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of ActivityScreenModel")

public:
    enum Role { TimeRole = Qt::UserRole + 1, KindIconRole, LabelRole, TableRole, DetailsRole, WhoRole, WhoIconRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const std::vector<ActivityRow>& rows() const { return m_rows; }
    // Removes the rows that went, inserts the new ones and updates the ones whose texts changed.
    void show(std::vector<ActivityRow> rows);

private:
    std::vector<ActivityRow> m_rows;
};

} // namespace ostrel
