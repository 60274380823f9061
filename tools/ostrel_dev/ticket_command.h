#pragma once

#include <QStringList>

namespace ostrel {

// ostrel-dev ticket KIND --lang L --width 384|576 OUT.png: draws a sample ticket as the printer
// would and saves it as a picture. Gives the process's exit status.
int ticketCommand(const QStringList& arguments);

} // namespace ostrel
