// Sample tables on the screens' host, for the table detail's screenshots.
#include "sample_tables.h"

#include "sample_fill.h"
#include "host/ui/root/host_providers.h"

#include <algorithm>

namespace ostrel {

namespace {

// The literals are read as UTF-8, which the Cyrillic names need.
LText dishName(const char* english, const char* mongolian)
{
    return LText({{QStringLiteral("en"), QString::fromUtf8(english)}, {QStringLiteral("mn"), QString::fromUtf8(mongolian)}});
}

// Later steps use what earlier ones return: the items need the category's id, the orders the
// items' ids, and the discount and payment the id of the visit. fillSampleTables waits for the
// traces of the last steps, so a change here may need one in its condition too.
QCoro::Task<> fillTables(HostProviders& host)
{
    HostCore& core = host.core();
    // Numbered as the set-up does, before anyone works here.
    auto numbering = core.floor.createNumberedTables(6);
    co_await numbering;
    auto signingIn = signInSampleOwner(host);
    co_await signingIn;
    auto listing = core.floor.tables();
    const std::vector<DiningTable> tables = co_await listing;
    auto categorising = core.menu.saveCategory(dishName("Mains", "Үндсэн хоол"), {}, host.staffId());
    const std::int64_t category = co_await categorising;
    auto addingMain = core.menu.saveItem({.categoryId = category, .name = dishName("Khuushuur", "Хуушуур"), .price = 12000}, {}, host.staffId());
    const std::int64_t khuushuur = co_await addingMain;
    auto addingTea = core.menu.saveItem({.categoryId = category, .name = dishName("Milk tea", "Сүүтэй цай"), .price = 3500}, {}, host.staffId());
    const std::int64_t tea = co_await addingTea;

    // Indexes count from zero, so tables[3] is table 4 as long as the list comes in number order.
    // The steps below also use tables[0], [1] and [4], so at least five tables must exist.
    const std::int64_t four = tables[3].id;
    auto seating = core.floor.openVisit(four, 4);
    const Visit visit = co_await seating;
    auto byStaff = core.floor.submitOrder(four, {.id = QStringLiteral("sample-staff"), .lines = {{.itemId = khuushuur, .qty = 2}}},
                                          {.source = OrderSource::staff, .staffId = host.staffId()});
    co_await byStaff;
    auto byGuest = core.floor.submitOrder(four, {.id = QStringLiteral("sample-guest"), .lines = {{.itemId = tea, .qty = 2}}},
                                          {.guestName = QStringLiteral("Bold"), .phone = QStringLiteral("sample-phone")});
    co_await byGuest;
    auto joining = core.floor.joinTables(four, {tables[4].id}, host.staffId());
    co_await joining;
    auto discounting = core.floor.setDiscount(visit.id, 0, 10, QStringLiteral("Regulars"), host.staffId());
    co_await discounting;
    // The orders come to 2 * 12000 + 2 * 3500 = 31000 before the discount, so 10000 pays only a
    // part.
    auto paying = core.floor.addPayments(visit.id, {{10000, QStringLiteral("card")}}, std::nullopt, host.staffId());
    co_await paying;
    auto asking = core.floor.addRequest(four, QStringLiteral("bill"), QString());
    co_await asking;
    auto calling = core.floor.addRequest(tables[1].id, QStringLiteral("waiter"), QString());
    co_await calling;
    // Table 1 gets a phone session but no visit, which is the free table with a phone that the
    // waiting condition looks for.
    auto joiningByPhone = core.social.setSession(tables[0].id, std::nullopt);
    co_await joiningByPhone;
}

} // namespace

void fillSampleTables(HostProviders& host)
{
    // A named local, so it lasts until the wait below is over; a temporary would end on this line.
    const StoreUse overview(host.overviewStore());
    // Storing the data is not enough: the screens draw from the live overview and presence, which
    // are separate values, so the wait ends only when both show the sample at once.
    fillAndWait(host, &fillTables, [&host] {
        const auto& overviews = host.overview().current();
        const auto& presence = host.presence().current();
        if (!overviews || !presence)
            return false;
        const auto seated = [&](std::int64_t tableId) {
            return std::any_of(overviews->begin(), overviews->end(),
                               [&](const TableOverview& o) { return o.table.id == tableId && o.visit; });
        };
        // One and the same table must show all three: table 4, with table 5 joined, the bill
        // request open and 10000 paid.
        const bool grouped = std::any_of(overviews->begin(), overviews->end(), [](const TableOverview& o) {
            return !o.joined.empty() && !o.openRequests.empty() && o.paid > 0;
        });
        const bool calling = std::any_of(overviews->begin(), overviews->end(), [](const TableOverview& o) {
            return o.table.label == u"2" && !o.openRequests.empty();
        });
        // A phone at a seated table does not count, so a presence at table 4 cannot stand in for
        // the one at table 1.
        return grouped && calling && std::any_of(presence->begin(), presence->end(), [&](const TablePresence& p) {
                   return p.active && !seated(p.tableId);
               });
    });
}

// Also gives 0 while the table list has not been read yet, so a caller cannot tell that from an
// unknown label, and nothing here signals when the answer changes. fillSampleTables should have
// returned before QML asks.
qint64 SampleTables::idOf(const QString& label) const
{
    const auto& tables = HostProviders::instance().tables().current();
    if (!tables)
        return 0;
    for (const DiningTable& table : *tables) {
        if (table.label == label)
            return table.id;
    }
    return 0;
}

} // namespace ostrel
