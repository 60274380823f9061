#pragma once

#include "core/models/menu_snapshot.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ostrel {

// One category of the dish picker with the dishes it lists.
struct DishPickerSection {
    MenuCategory category;
    std::vector<MenuItem> dishes;
};

// The dishes the picker lists for a search, by category in menu order: every dish of a listed
// category whose name in some language holds the search text (any case), hidden, sold-out and
// off-today dishes too; never the excluded dish. Categories without a listed dish are left out.
[[nodiscard]] std::vector<DishPickerSection> pickerSections(const MenuSnapshot& menu, const QString& search,
                                                            std::optional<std::int64_t> excluded);

// A searchable checklist of the menu's dishes. `chosenIds` is the caller's set, in the order the
// dishes were ticked; every tick or untick changes it and then signals `changed`.
class DishPickerModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant menu READ menu WRITE setMenu NOTIFY menuChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(qint64 excluded READ excluded WRITE setExcluded NOTIFY excludedChanged)
    Q_PROPERTY(QVariantList chosenIds READ chosenIdList WRITE setChosenIdList NOTIFY chosenIdsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY chosenIdsChanged)

public:
    enum Role { DishIdRole = Qt::UserRole + 1, NameRole, PriceRole, TickedRole, CategoryRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // A std::shared_ptr<const MenuSnapshot>.
    [[nodiscard]] QVariant menu() const { return QVariant::fromValue(m_menu); }
    void setMenu(const QVariant& menu);
    void setMenu(std::shared_ptr<const MenuSnapshot> menu);
    [[nodiscard]] QString search() const { return m_search; }
    void setSearch(const QString& search);
    // 0 when no dish is excluded.
    [[nodiscard]] qint64 excluded() const { return m_excluded.value_or(0); }
    void setExcluded(qint64 id);
    [[nodiscard]] const std::vector<std::int64_t>& chosen() const { return m_chosen; }
    void setChosen(std::vector<std::int64_t> ids);
    [[nodiscard]] QVariantList chosenIdList() const;
    void setChosenIdList(const QVariantList& ids);
    [[nodiscard]] QString countText() const;

    Q_INVOKABLE void toggle(qint64 dishId);
    // The name of a listed category by its id as the rows' `category` gives it.
    Q_INVOKABLE [[nodiscard]] QString categoryName(const QString& category) const;

Q_SIGNALS:
    void menuChanged();
    void searchChanged();
    void excludedChanged();
    void chosenIdsChanged();
    // After every tick or untick.
    void changed();

private:
    void rebuild();

    std::shared_ptr<const MenuSnapshot> m_menu;
    QString m_search;
    std::optional<std::int64_t> m_excluded;
    std::vector<std::int64_t> m_chosen;
    // The listed dishes with their category, flat.
    std::vector<std::pair<const MenuCategory*, MenuItem>> m_rows;
    std::vector<DishPickerSection> m_sections;
};

// The dish picker in a dialog over its own copy of `initial`: the chosen ids on "Done", nothing
// when it is closed any other way.
QCoro::Task<std::optional<std::vector<std::int64_t>>> pickDishes(QPointer<QQuickItem> context,
                                                                 std::shared_ptr<const MenuSnapshot> menu, QString title,
                                                                 std::optional<std::int64_t> exclude = std::nullopt,
                                                                 std::vector<std::int64_t> initial = {});

} // namespace ostrel
