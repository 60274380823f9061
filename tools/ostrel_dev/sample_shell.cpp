// The staff shell's sample events.
#include "sample_shell.h"

#include "host/ui/root/host_providers.h"

namespace ostrel {

void SampleShell::printerAlert() const
{
    // The sample's timer can fire once more while the next sample's host is being made.
    HostProviders& host = HostProviders::instance();
    if (host.phase() != HostProviders::StartPhase::running)
        return;
    host.core().events.emit(StaffAlert{AlertKind::printer, QStringLiteral("12"), QStringLiteral("Kitchen")});
}

} // namespace ostrel
