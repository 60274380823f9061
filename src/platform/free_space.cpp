/*
 * Asks QStorageInfo for a volume's free bytes, turning an invalid, unready or negative answer into
 * none.
 */
#include "platform/free_space.h"

#include <QStorageInfo>

namespace ostrel {

std::optional<qint64> freeDiskBytes(const QString& path)
{
    const QStorageInfo volume(path);
    if (!volume.isValid() || !volume.isReady())
        return std::nullopt;
    const qint64 available = volume.bytesAvailable();
    if (available < 0)
        return std::nullopt;
    return available;
}

} // namespace ostrel
