// Linux: the host does not install its own updates; the downloaded file is left for staff.
#include "platform/installer.h"

namespace ostrel {

std::optional<QString> startInstaller(const QString& file, const QStringList& /*arguments*/)
{
    return file;
}

} // namespace ostrel
