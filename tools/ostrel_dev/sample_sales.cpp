// A month of a busy restaurant's sales on the screens' host.
#include "sample_sales.h"

#include "host/ui/root/host_providers.h"
#include "support/run_task.h"
#include "year_of_orders.h"

namespace ostrel {

void fillSampleSales(HostProviders& host, QDate last)
{
    if (!host.openCore())
        return;
    test::runTask(host.core().database.run([last](Connection& db) {
        std::mt19937 random(7);
        std::int64_t orderNo = 0;
        db.transaction([&] {
            bench::writeMenuAndFloor(db);
            for (QDate day = last.addDays(-29); day <= last; day = day.addDays(1))
                bench::writeDay(db, random, day, orderNo);
        });
    }));
}

} // namespace ostrel
