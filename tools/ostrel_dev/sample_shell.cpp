// The staff shell's sample events.
#include "sample_shell.h"

#include "host/texts/host_texts.h"
#include "host/ui/kit/snack_bars.h"
#include "host/ui/root/host_providers.h"

namespace ostrel {

namespace {

void raise(const StaffAlert& alert)
{
    // The sample's timer can fire once more while the next sample's host is being made.
    HostProviders& host = HostProviders::instance();
    if (host.phase() != HostProviders::StartPhase::running)
        return;
    host.core().events.emit(alert);
}

} // namespace

void SampleShell::printerAlert() const
{
    raise(StaffAlert{AlertKind::printer, QStringLiteral("12"), QStringLiteral("Kitchen")});
}

void SampleShell::orderAlertWithToast()
{
    raise(StaffAlert{AlertKind::order, QStringLiteral("4"), {}});
    SnackBars::instance().showToast(hs(QStringLiteral("Saved. Guests see the change now.")));
}

} // namespace ostrel
