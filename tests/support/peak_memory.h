#pragma once

#include <QByteArray>
#include <QFile>

#include <cstring>

namespace ostrel::test {

// A field of a process's /proc status in KiB ("VmRSS:", "VmHWM:"), this process's unless `pid`
// is given; -1 when it cannot be read.
[[nodiscard]] inline qint64 statusKib(const char* field, const QString& pid = QStringLiteral("self"))
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').front().toLongLong();
    return -1;
}

// How far, in bytes, running `work` raises the process's peak resident size over its size
// before: the peak is set back to the size now first, so what it grows to is the work's own.
// The same for another process when `pid` is given.
template <typename Work>
[[nodiscard]] qint64 peakGrowth(Work work, const QString& pid = QStringLiteral("self"))
{
    QFile refs(QStringLiteral("/proc/%1/clear_refs").arg(pid));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
    refs.close();
    const qint64 before = statusKib("VmRSS:", pid);
    work();
    return (statusKib("VmHWM:", pid) - before) * 1024;
}

} // namespace ostrel::test
