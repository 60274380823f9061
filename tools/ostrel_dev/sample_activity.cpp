// A sample owner and a day of activity on the screens' host.
#include "sample_activity.h"

#include "sample_fill.h"
#include "host/ui/root/host_providers.h"

namespace ostrel {

namespace {

// Writes the log's rows through the host's own services: the coroutine signs the sample owner in,
// then adds staff, guest, kitchen and system entries, each awaited before the next begins.
// fillSampleActivity hands it to fillAndWait, which opens the core and keeps the event loop
// turning until the coroutine has ended.
QCoro::Task<> fillActivity(HostProviders& host)
{
    HostCore& core = host.core();
    auto signingIn = signInSampleOwner(host);
    co_await signingIn;

    ActivityLog& log = core.activity;
    // Shared by the seating, the order, the cooking, the payment and the closing, so those rows
    // read as one visit; the request for water comes from table 5.
    const QString table = QStringLiteral("3");
    auto seating = log.staff(QStringLiteral("seat"), {.details = QStringLiteral("4"), .table = table});
    co_await seating;
    auto ordering = log.guest(QStringLiteral("order"), {}, table);
    co_await ordering;
    auto cooking = log.kitchen(QStringLiteral("line_preparing"), QStringLiteral("Khuushuur"), table);
    co_await cooking;
    auto asking = log.guest(QStringLiteral("request"), QStringLiteral("water · no ice"), QStringLiteral("5"));
    co_await asking;
    auto soldOut = log.staff(QStringLiteral("sold_out"), {.details = QStringLiteral("Buuz")});
    co_await soldOut;
    auto paying = log.staff(QStringLiteral("payment"), {.details = QStringLiteral("card 45000"), .table = table});
    co_await paying;
    auto closing = log.staff(QStringLiteral("close_table"), {.details = QStringLiteral("45000 45000"), .table = table});
    co_await closing;
    auto backingUp = log.system(QStringLiteral("backup_made"));
    co_await backingUp;
}

} // namespace

void fillSampleActivity(HostProviders& host)
{
    fillAndWait(host, &fillActivity);
}

} // namespace ostrel
