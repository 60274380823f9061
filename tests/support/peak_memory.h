#pragma once

#include <QByteArray>
#include <QFile>

#include <cstring>

namespace ostrel::test {

// A field of /proc/self/status in KiB ("VmRSS:", "VmHWM:"); -1 when it cannot be read.
[[nodiscard]] inline qint64 statusKib(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').front().toLongLong();
    return -1;
}

// How far, in bytes, running `work` raises the process's peak resident size over its size
// before: the peak is set back to the size now first, so what it grows to is the work's own.
template <typename Work>
[[nodiscard]] qint64 peakGrowth(Work work)
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
    refs.close();
    const qint64 before = statusKib("VmRSS:");
    work();
    return (statusKib("VmHWM:") - before) * 1024;
}

} // namespace ostrel::test
