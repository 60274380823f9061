// The tables page's shared rules: tones, captions, waiting times and the attention order.
#include "host/ui/tables/tables_rules.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/labels.h"
#include "host/ui/kit/theme.h"

#include <algorithm>

namespace ostrel {

namespace {

[[nodiscard]] bool isBill(const ServiceRequest& request)
{
    return request.type == QLatin1String(kBillRequestType);
}

// Takes the first in list order. Bill requests are passed over because the callers word them
// separately, through the table's status.
[[nodiscard]] const ServiceRequest* firstNonBill(const TableOverview& overview)
{
    const auto found = std::ranges::find_if(overview.openRequests, [](const ServiceRequest& r) { return !isBill(r); });
    return found == overview.openRequests.end() ? nullptr : &*found;
}

// Position in the attention order; none for a table that needs nobody.
[[nodiscard]] std::optional<int> attentionRank(TableStatus status)
{
    switch (status) {
    case TableStatus::needsHelp:
        return 0;
    case TableStatus::foodReady:
        return 1;
    case TableStatus::wantsBill:
        return 2;
    default:
        return std::nullopt;
    }
}

// Orders count only while there is a visit.
[[nodiscard]] bool hasOrders(const TableOverview& overview)
{
    return overview.visit && !overview.orders.empty();
}

} // namespace

// No table at all counts as free. There is no default branch, so the compiler can warn when a
// status is added without a tone.
TableTone toneOf(const TableOverview* overview)
{
    switch (overview ? overview->status() : TableStatus::free) {
    case TableStatus::needsHelp:
    case TableStatus::wantsBill:
        return TableTone::needsYou;
    case TableStatus::foodReady:
        return TableTone::foodReady;
    case TableStatus::ordered:
    case TableStatus::seated:
        return TableTone::seated;
    case TableStatus::free:
        break;
    }
    return TableTone::free;
}

// A free table has no status colour and takes the caller's outline.
QColor toneColor(TableTone tone, const QColor& outline)
{
    switch (tone) {
    case TableTone::needsYou:
        return statusColor(StatusTone::alert);
    case TableTone::foodReady:
        return statusColor(StatusTone::success);
    case TableTone::seated:
        return statusColor(StatusTone::info);
    case TableTone::free:
        break;
    }
    return outline;
}

QString toneLabel(TableTone tone)
{
    switch (tone) {
    case TableTone::needsYou:
        return hs(QStringLiteral("Needs you"));
    case TableTone::foodReady:
        return hs(QStringLiteral("Food ready"));
    case TableTone::seated:
        return hs(QStringLiteral("Seated"));
    case TableTone::free:
        break;
    }
    return hs(QStringLiteral("Free"));
}

// The earliest moment something began to wait: the creation of an open request of any type, bills
// included, or a dish becoming ready. A request from 12:10 and a dish ready since 12:04 give
// 12:04. Lines in another status or without a ready time are ignored, and with nothing left the
// result is none.
std::optional<QDateTime> tableSince(const TableOverview& overview)
{
    std::optional<QDateTime> since;
    const auto consider = [&since](const QDateTime& moment) {
        if (!since || moment < *since)
            since = moment;
    };
    for (const ServiceRequest& request : overview.openRequests)
        consider(request.createdAt);
    for (const Order& order : overview.orders)
        for (const OrderLine& line : order.lines)
            if (line.status == LineStatus::ready && line.readyAt)
                consider(*line.readyAt);
    return since;
}

// The short reason, where the first match wins: joined into another table, a request other than
// the bill, the bill, ready food, then the order total. A table that asks for help and for the
// bill therefore shows the help request. None means there is nothing to say.
std::optional<QString> tableReason(const TableOverview& overview, const MoneyFormat& money)
{
    if (overview.mainTable)
        return QStringLiteral("→ ") + overview.mainTable->label;
    if (const ServiceRequest* request = firstNonBill(overview))
        return request->note.startsWith(u'×') ? requestText(*request) : requestLabel(request->type);
    const TableStatus status = overview.status();
    if (status == TableStatus::wantsBill)
        return requestLabel(QString::fromLatin1(kBillRequestType));
    if (status == TableStatus::foodReady)
        return hs(QStringLiteral("Food ready"));
    if (hasOrders(overview))
        return money(overview.totals.total);
    return std::nullopt;
}

// Keeps only tables that need staff, ordered by kind and then by the longest wait. Help since
// 12:20, food since 12:05 and help since 12:10 come out as help 12:10, help 12:20, food 12:05. The
// result points into the caller's overviews, so it must not outlive them.
std::vector<const TableOverview*> attentionList(const std::vector<const TableOverview*>& overviews)
{
    struct Entry {
        int rank;
        QDateTime since;
        const TableOverview* overview;
    };
    // Untimed tables go after every timed one of their kind.
    const QDateTime never(QDate(9999, 1, 1), QTime(0, 0), Qt::UTC);
    std::vector<Entry> entries;
    for (const TableOverview* overview : overviews)
        if (const auto rank = attentionRank(overview->status()))
            entries.push_back({*rank, tableSince(*overview).value_or(never), overview});
    // Stable, so tables of the same kind and time keep the order they came in and do not swap
    // places between rebuilds.
    std::ranges::stable_sort(entries, [](const Entry& a, const Entry& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.since < b.since;
    });
    std::vector<const TableOverview*> out;
    out.reserve(entries.size());
    for (const Entry& entry : entries)
        out.push_back(entry.overview);
    return out;
}

QString attentionTitle(const TableOverview& overview, const MoneyFormat& money)
{
    const TableStatus status = overview.status();
    if (status != TableStatus::wantsBill)
        return tableStatusText(status);
    // Shows what is still open, not the whole bill: a total of 50 with 20 paid gives 30.
    return requestLabel(QString::fromLatin1(kBillRequestType)) + QStringLiteral(" · ")
           + money(overview.totals.total - overview.paid);
}

// Follows the order of tableReason but words joined tables and requests in full.
QString tileCaption(const TableOverview& overview, const MoneyFormat& money)
{
    if (overview.mainTable)
        return hs(QStringLiteral("With table {table}"), {{"table", overview.mainTable->label}});
    if (const ServiceRequest* request = firstNonBill(overview))
        return requestText(*request);
    const TableTone tone = toneOf(&overview);
    // Seated and free tables get no caption. A seated table's amount comes from tileTotal, so it
    // is not shown twice.
    if (tone == TableTone::needsYou || tone == TableTone::foodReady)
        return tableReason(overview, money).value_or(QString());
    return {};
}

// A joined table shows no amount of its own. This is the full total, without taking off what is
// paid.
QString tileTotal(const TableOverview& overview, const MoneyFormat& money)
{
    return !overview.mainTable && hasOrders(overview) ? money(overview.totals.total) : QString();
}

// Joined tables with a visit count as in use, but their guests are counted at the main table only.
// With 10 tables, 4 holding 3 guests, 5 joined into it with a visit, and 6 with its guest count
// unset, the text gets 3 in use of 10 and 3 guests. A null list gives zeros.
QString tablesSubtitle(const std::vector<TableOverview>* overviews)
{
    std::int64_t inUse = 0;
    std::int64_t guests = 0;
    const std::int64_t total = overviews ? std::int64_t(overviews->size()) : 0;
    if (overviews) {
        for (const TableOverview& overview : *overviews) {
            if (!overview.visit)
                continue;
            ++inUse;
            if (!overview.mainTable)
                guests += overview.visit->guests.value_or(0);
        }
    }
    return hs(QStringLiteral("{n} of {total} tables in use · {guests, plural, one{# guest} other{# guests}}"),
              {{"n", inUse}, {"total", total}, {"guests", guests}});
}

PanelLayout panelLayout(double width, std::optional<bool> userOpen)
{
    // The staff's choice wins over the width in both directions; the width decides only while
    // there is none.
    const bool open = userOpen.value_or(width >= PanelLayout::kOpenFrom);
    if (!open)
        return {};
    // The width still sets the size of a panel that staff opened, so on a page below kWideFrom it
    // is the narrow one.
    return {true, width >= PanelLayout::kWideFrom ? PanelLayout::kWide : PanelLayout::kNarrow};
}

} // namespace ostrel
