#pragma once

#include "core/money.h"
#include "host/services/floor/table_overview.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace ostrel {

// The colour family of a table on the tables page, the most urgent first.
enum class TableTone { needsYou, foodReady, seated, free };

inline constexpr std::array kTableTones{TableTone::needsYou, TableTone::foodReady, TableTone::seated, TableTone::free};

// None counts as a free table.
[[nodiscard]] TableTone toneOf(const TableOverview* overview);
// `outline` is the theme's outline colour, which free tables take.
[[nodiscard]] QColor toneColor(TableTone tone, const QColor& outline);
[[nodiscard]] QString toneLabel(TableTone tone);

// Since when the table waits for staff: its oldest open request or ready line.
[[nodiscard]] std::optional<QDateTime> tableSince(const TableOverview& overview);
// The short text under a table on the floor map.
[[nodiscard]] std::optional<QString> tableReason(const TableOverview& overview, const MoneyFormat& money);
// The tables that need staff: needing help, then food ready, then the bill; oldest first in each.
[[nodiscard]] std::vector<const TableOverview*> attentionList(const std::vector<const TableOverview*>& overviews);
// The title of a table's row in the attention list.
[[nodiscard]] QString attentionTitle(const TableOverview& overview, const MoneyFormat& money);
// The caption of a table's grid tile; empty when it has none.
[[nodiscard]] QString tileCaption(const TableOverview& overview, const MoneyFormat& money);
// The bill total at the bottom of a grid tile; empty when it shows none.
[[nodiscard]] QString tileTotal(const TableOverview& overview, const MoneyFormat& money);
// "{n} of {total} tables in use · {guests} guests"; none while the tables load.
[[nodiscard]] QString tablesSubtitle(const std::vector<TableOverview>* overviews);

// Whether the side panel is open and how wide it is, at a body width; `userOpen` once staff chose.
struct PanelLayout {
    static constexpr double kOpenFrom = 900;
    static constexpr double kWideFrom = 1000;
    static constexpr int kWide = 440;
    static constexpr int kNarrow = 360;
    static constexpr int kRail = 56;

    bool open = false;
    int width = kRail;

    friend bool operator==(const PanelLayout&, const PanelLayout&) = default;
};
[[nodiscard]] PanelLayout panelLayout(double width, std::optional<bool> userOpen);

} // namespace ostrel
