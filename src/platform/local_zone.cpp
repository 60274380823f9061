/*
 * Fixes where glibc reads the time zone, through TZ.
 */
#include "platform/local_zone.h"

#include <QtGlobal>

namespace ostrel {

void readLocalZoneOnce()
{
    // An empty TZ counts as set.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
}

} // namespace ostrel
