#pragma once

#include "core/models/menu_snapshot.h"
#include "host/ui/order/staff_order_draft.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace ostrel {

// The names of the chosen options, in the order of the dish's groups and of each group's options.
[[nodiscard]] QString optionNames(const MenuSnapshot& menu, const MenuItem& dish,
                                  const std::vector<std::int64_t>& optionIds);

// The staff order's draft lines as a list, one row per line.
class DraftList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of StaffOrderModel")

public:
    // `key` tells one line from another however the lines around it come and go: its dish and
    // its set of options.
    enum Role { NameRole = Qt::UserRole + 1, OptionsRole, QuantityRole, KeyRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] const StaffOrderDraft& draft() const { return m_draft; }
    // Names are read from the newest menu.
    void setMenu(std::shared_ptr<const MenuSnapshot> menu);
    void add(const MenuItem& dish, std::vector<std::int64_t> optionIds);
    void setQuantity(int row, int quantity);
    void remove(int row);

private:
    StaffOrderDraft m_draft;
    std::shared_ptr<const MenuSnapshot> m_menu;
};

} // namespace ostrel
