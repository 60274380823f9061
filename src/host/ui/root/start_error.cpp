// The text of a failed start.
#include "host/ui/root/start_error.h"

#include "core/async/error_hook.h"
#include "host/server/ports_in_use.h"
#include "host/texts/host_texts.h"

#include <QStringList>

namespace ostrel {

QString startErrorText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PortsInUse& taken) {
        QStringList ports;
        for (const quint16 port : taken.ports)
            ports << QString::number(port);
        return hs(QStringLiteral("Another program is using the ports Ostrel needs ({ports}). It is probably another copy of "
                                 "Ostrel or another web server: close it, then try again."),
                  {{"ports", ports.join(QStringLiteral(", "))}});
    } catch (...) {
        return errorMessage(error);
    }
}

} // namespace ostrel
