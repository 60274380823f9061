#pragma once

#include "core/modifier_selection.h"
#include "core/models/menu.h"
#include "core/money.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// The header of an option group: its name, marked when at least one option must be chosen.
[[nodiscard]] QString optionGroupHeader(const ModifierGroup& group, const QString& language);
// What an option adds to the price; empty when it adds nothing.
[[nodiscard]] QString optionPriceText(std::int64_t priceDelta, const MoneyFormat& money);

// The options dialog's rows: every option of every group, group by group, each knowing whether
// it is chosen. The choice rules are ModifierSelection's.
class OptionsChoice : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by pickOptions")
    Q_PROPERTY(bool valid READ valid NOTIFY choiceChanged)
    Q_PROPERTY(QVariantList chosenIds READ chosenIdList NOTIFY choiceChanged)

public:
    enum Role { GroupRole = Qt::UserRole + 1, SingleRole, NameRole, PriceRole, ChosenRole };

    OptionsChoice(std::vector<ModifierGroup> groups, const QString& language, const MoneyFormat& money,
                  QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The header of the group with this index.
    Q_INVOKABLE [[nodiscard]] QString headerOf(int group) const;
    // One tap on the option of this row.
    Q_INVOKABLE void toggle(int row);

    [[nodiscard]] bool valid() const { return m_selection.isValid(); }
    [[nodiscard]] std::vector<std::int64_t> chosenIds() const { return m_selection.optionIds(); }
    [[nodiscard]] QVariantList chosenIdList() const;

Q_SIGNALS:
    void choiceChanged();

private:
    struct Row {
        std::size_t group = 0;
        std::size_t option = 0;
    };
    [[nodiscard]] bool isChosen(const Row& row) const;

    std::vector<ModifierGroup> m_groups;
    QString m_language;
    MoneyFormat m_money;
    ModifierSelection m_selection;
    std::vector<Row> m_rows;
};

// Asks which options the guest wants: the chosen option ids in the selection's order (possibly
// none), or nothing when the dialog is cancelled or dismissed.
QCoro::Task<std::optional<std::vector<std::int64_t>>> pickOptions(QPointer<QQuickItem> context, MenuItem dish,
                                                                  std::vector<ModifierGroup> groups, QString language,
                                                                  MoneyFormat money);

} // namespace ostrel
