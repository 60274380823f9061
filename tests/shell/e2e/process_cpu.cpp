// Processor time read from /proc: user and system time, in clock ticks, of every thread.
#include "process_cpu.h"

#include "driver.h"

#include <QElapsedTimer>

#include <unistd.h>

namespace e2e {

namespace {

qint64 cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        fail(QStringLiteral("the program's processor time cannot be read"));
    // The name in parentheses may hold spaces; the fields are counted after it, utime and stime
    // being the 14th and 15th of the line.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        fail(QStringLiteral("the program's processor time is unreadable"));
    return fields[11].toLongLong() + fields[12].toLongLong();
}

} // namespace

double cpuPercent(qint64 pid, int ms)
{
    const qint64 before = cpuTicks(pid);
    QElapsedTimer clock;
    clock.start();
    pause(ms);
    const qint64 used = cpuTicks(pid) - before;
    const double seconds = double(clock.elapsed()) / 1000;
    return 100.0 * double(used) / double(sysconf(_SC_CLK_TCK)) / seconds;
}

} // namespace e2e
