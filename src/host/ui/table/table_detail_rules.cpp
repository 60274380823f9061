// What the table detail and its bill panel show, free of any screen.
#include "host/ui/table/table_detail_rules.h"

#include "host/texts/host_texts.h"

#include <algorithm>

namespace ostrel {

namespace {

// Derives what the detail and the bill panel show from table overviews passed in, without keeping
// state or calling services. Some functions find a table's overview or the tables it can be joined
// with or moved to, others build titles, menu entries and dialog texts, and the rest work out
// order rows and the unpaid amount. The group rule runs through them: a main table lists its
// joined tables, and a joined table names its main table.
[[nodiscard]] bool inGroup(const TableOverview& overview, std::int64_t tableId)
{
    return overview.table.id == tableId
           || std::any_of(overview.joined.begin(), overview.joined.end(),
                          [tableId](const DiningTable& t) { return t.id == tableId; });
}

} // namespace

// Compares each overview's own table only, not its joined ones. The pointer leads into the given
// vector and is valid only while that vector lives unchanged; it is null when no table matches.
const TableOverview* overviewOf(const std::vector<TableOverview>& overviews, std::int64_t tableId)
{
    const auto found = std::find_if(overviews.begin(), overviews.end(),
                                    [tableId](const TableOverview& o) { return o.table.id == tableId; });
    return found == overviews.end() ? nullptr : &*found;
}

// Returns a copy, so the result may outlive the list. A list that is not loaded and a table that
// is not in it both give nullopt.
std::optional<TableOverview> overviewIn(const std::optional<std::vector<TableOverview>>& overviews, std::int64_t tableId)
{
    const TableOverview* found = overviews ? overviewOf(*overviews, tableId) : nullptr;
    return found ? std::optional(*found) : std::nullopt;
}

std::int64_t detailTableFor(const std::vector<TableOverview>& overviews, std::int64_t tableId)
{
    const TableOverview* overview = overviewOf(overviews, tableId);
    // A joined table is shown through its main table: if table 7 is joined to 3, the answer for 7
    // is 3. An id without an overview comes back unchanged.
    return overview && overview->mainTable ? overview->mainTable->id : tableId;
}

QString detailTitleName(const TableOverview& overview)
{
    return hs(QStringLiteral("Table {table}"), {{"table", overview.label()}});
}

QString detailTitle(const TableOverview& overview, const QString& floorName)
{
    // The separator belongs to the floor part, so a table without a floor name gets one separator
    // before the status, not two.
    const QString floor = floorName.isEmpty() ? QString() : QStringLiteral(" · ") + floorName;
    return detailTitleName(overview) + floor + QStringLiteral(" · ") + hs(tableStatusLabel(overview.status()));
}

QString guestsText(const Visit& visit)
{
    // Without a recorded count the text is the same as the question changeGuests asks, so it reads
    // as a label and not as a number.
    if (!visit.guests)
        return hs(QStringLiteral("Number of guests"));
    return hs(QStringLiteral("{n, plural, one{# guest} other{# guests}}"), {{"n", *visit.guests}});
}

std::vector<TableMenuEntry> tableMenu(const TableOverview& overview)
{
    std::vector<TableMenuEntry> entries{{QStringLiteral("join"), hs(QStringLiteral("Join tables")), QStringLiteral("link")}};
    // Moving is offered only to a seated party at a single table. A seated table with no others
    // joined gets join and move; once table 12 is joined, it gets join and separate 12.
    if (overview.visit && overview.joined.empty())
        entries.push_back({QStringLiteral("move"), hs(QStringLiteral("Move to another table")), QStringLiteral("swap_horiz")});
    for (const DiningTable& joined : overview.joined)
        entries.push_back({QString::fromLatin1(kSeparatePrefix) + QString::number(joined.id),
                           hs(QStringLiteral("Separate table {table}"), {{"table", joined.label}}),
                           QStringLiteral("link_off")});
    return entries;
}

std::vector<DiningTable> moveCandidates(const std::vector<TableOverview>& overviews, std::int64_t tableId)
{
    std::vector<DiningTable> free;
    for (const TableOverview& o : overviews) {
        // Only a table that stands alone and has no visit can take the party, so both joined
        // tables and main tables of a group are left out. The tables are copied into the result.
        if (o.table.id != tableId && !o.visit && !o.mainTable && o.joined.empty())
            free.push_back(o.table);
    }
    return free;
}

std::vector<const TableOverview*> joinCandidates(const std::vector<TableOverview>& overviews, std::int64_t tableId)
{
    std::vector<const TableOverview*> candidates;
    for (const TableOverview& o : overviews) {
        // Unlike moving, joining allows tables with a visit and main tables with their own group;
        // only this table and those already joined to another are left out. The pointers lead into
        // the given vector.
        if (o.table.id != tableId && !o.mainTable)
            candidates.push_back(&o);
    }
    return candidates;
}

QString joinedLabel(const TableOverview& overview, std::int64_t joinedId)
{
    for (const DiningTable& joined : overview.joined) {
        if (joined.id == joinedId)
            return joined.label;
    }
    // The number stands in when the table has left the group, so the dialog still has something to
    // name.
    return QString::number(joinedId);
}

QString separateMessage(bool keepsDishes, const QString& table)
{
    return keepsDishes ? hs(QStringLiteral("A payment or a discount is already on the group bill, so the dishes "
                                           "ordered at table {table} stay on it."),
                            {{"table", table}})
                       : hs(QStringLiteral("The dishes ordered at table {table} go back to its own bill."),
                            {{"table", table}});
}

std::vector<OrderShown> ordersNewestFirst(const TableOverview& overview)
{
    std::vector<OrderShown> shown;
    // The orders are read from the back, which puts the last one first. The table is shown only
    // for delivery outside the group: with main table 3 and joined table 4, delivery to 9 sets the
    // flag, while 4 or no delivery table does not.
    for (auto order = overview.orders.rbegin(); order != overview.orders.rend(); ++order)
        shown.push_back({order->id, order->deliverToTableId && !inGroup(overview, *order->deliverToTableId)});
    return shown;
}

std::int64_t remainingOf(const TableOverview& overview)
{
    // Never negative: a total of 5000 with 6000 paid leaves 0, not -1000.
    return std::max<std::int64_t>(overview.totals.total - overview.paid, 0);
}

CloseQuestion closeQuestion(int choosing, std::int64_t remaining, const QString& table, const MoneyFormat& money)
{
    const QString unpaid = money(remaining);
    // Unsent carts come before the bill: even a fully paid table gets this warning, and an unpaid
    // amount is added to it as a third paragraph.
    if (choosing >= 1) {
        QStringList paragraphs{
            hs(QStringLiteral("{count, plural, one{A guest at this table has dishes in their cart they haven't sent yet.} "
                              "other{# guests at this table have dishes in their cart they haven't sent yet.}}"),
               {{"count", choosing}}),
            hs(QStringLiteral("If you close the table, the dishes stay on their phone to send as a new visit."))};
        if (remaining > 0)
            paragraphs.push_back(hs(QStringLiteral("{amount} is still unpaid."), {{"amount", unpaid}}));
        return {hs(QStringLiteral("Guests are still ordering")), paragraphs.join(QStringLiteral("\n\n")),
                hs(QStringLiteral("Close anyway")), true};
    }
    // The exact comparison fits remainingOf, which turns an overpaid bill into 0. This is the only
    // question whose last field is false; the two warnings set it to true.
    if (remaining == 0)
        return {hs(QStringLiteral("Close table {table}?"), {{"table", table}}),
                hs(QStringLiteral("The table becomes free for the next guests.")), hs(QStringLiteral("Close table")), false};
    return {hs(QStringLiteral("Close with unpaid bill?")),
            hs(QStringLiteral("{amount} is still unpaid. Close the table anyway?"), {{"amount", unpaid}}),
            hs(QStringLiteral("Close anyway")), true};
}

} // namespace ostrel
