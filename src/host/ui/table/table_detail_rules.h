#pragma once

#include "core/money.h"
#include "host/services/floor/table_overview.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostrel {

// The overview of one table in the list, if it is listed.
[[nodiscard]] const TableOverview* overviewOf(const std::vector<TableOverview>& overviews, std::int64_t tableId);

// A copy of it, from a list that may still be loading.
[[nodiscard]] std::optional<TableOverview> overviewIn(const std::optional<std::vector<TableOverview>>& overviews,
                                                      std::int64_t tableId);

// The table whose detail opens for a table: its main table when it is joined into another.
[[nodiscard]] std::int64_t detailTableFor(const std::vector<TableOverview>& overviews, std::int64_t tableId);

// "Table 4+5 · Terrace · Wants bill": the group's label, the floor when given, the status.
[[nodiscard]] QString detailTitle(const TableOverview& overview, const QString& floorName);
// The title's table alone: "Table 4+5".
[[nodiscard]] QString detailTitleName(const TableOverview& overview);

// "Number of guests" until the count is set, else "3 guests".
[[nodiscard]] QString guestsText(const Visit& visit);

// One entry of the table's "Move or join" menu: "join", "move" or "separate:" and a table id.
struct TableMenuEntry {
    QString value;
    QString text;
    QString icon;

    friend bool operator==(const TableMenuEntry&, const TableMenuEntry&) = default;
};

inline constexpr char kSeparatePrefix[] = "separate:";

[[nodiscard]] std::vector<TableMenuEntry> tableMenu(const TableOverview& overview);

// Free tables a party can move to: no visit, not joined into another, no table joined to them.
[[nodiscard]] std::vector<DiningTable> moveCandidates(const std::vector<TableOverview>& overviews, std::int64_t tableId);

// Tables that may be joined into this one: every other table not joined into another.
[[nodiscard]] std::vector<const TableOverview*> joinCandidates(const std::vector<TableOverview>& overviews,
                                                               std::int64_t tableId);

// The label of a joined table, else the id as text.
[[nodiscard]] QString joinedLabel(const TableOverview& overview, std::int64_t joinedId);

// The question asked before separating a joined table.
[[nodiscard]] QString separateMessage(bool keepsDishes, const QString& table);

// The visit's orders newest first; each shows its table only when served at another table.
struct OrderShown {
    QString id;
    bool showTable = false;
};
[[nodiscard]] std::vector<OrderShown> ordersNewestFirst(const TableOverview& overview);

// What is left to pay, never below 0.
[[nodiscard]] std::int64_t remainingOf(const TableOverview& overview);

// The question asked before closing the table.
struct CloseQuestion {
    QString title;
    QString message;
    QString action;
    bool danger = false;

    friend bool operator==(const CloseQuestion&, const CloseQuestion&) = default;
};
// `choosing` counts the group's phones with unsent dishes in their cart.
[[nodiscard]] CloseQuestion closeQuestion(int choosing, std::int64_t remaining, const QString& table,
                                          const MoneyFormat& money);

} // namespace ostrel
