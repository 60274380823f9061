#pragma once

#include "core/models/menu_snapshot.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <vector>

namespace ostrel {

// What the staff order dialog's menu shows at the end of a dish's row.
enum class DishOffer { add, soldOut, offToday };

// One row of the staff order dialog's menu: a category's header or one of its dishes.
struct StaffMenuRow {
    // The category's id for a header, the dish's for a dish.
    std::int64_t id = 0;
    bool header = false;
    QString name;
    // The price the guest would pay now, in the money format.
    QString price;
    DishOffer offer = DishOffer::add;

    friend bool operator==(const StaffMenuRow&, const StaffMenuRow&) = default;
};

[[nodiscard]] DishOffer dishOffer(const MenuSnapshot& menu, const MenuItem& dish);

// Every category in menu order, hidden ones too, each followed by its dishes visible to guests.
[[nodiscard]] std::vector<StaffMenuRow> staffMenuRows(const MenuSnapshot& menu);

// The menu list of the staff order dialog, following each new menu in place.
class StaffMenuList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of StaffOrderModel")

public:
    enum Role { IdRole = Qt::UserRole + 1, HeaderRole, NameRole, PriceRole, CanAddRole, StatusRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void show(const MenuSnapshot& menu);
    [[nodiscard]] const std::vector<StaffMenuRow>& rows() const { return m_rows; }

private:
    std::vector<StaffMenuRow> m_rows;
};

} // namespace ostrel
