// The staff shell's sample events.
#include "sample_shell.h"

#include "host/ui/root/host_providers.h"

namespace ostrel {

void SampleShell::printerAlert() const
{
    HostProviders::instance().core().events.emit(StaffAlert{AlertKind::printer, QStringLiteral("12"), QStringLiteral("Kitchen")});
}

} // namespace ostrel
