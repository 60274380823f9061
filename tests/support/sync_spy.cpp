// The fsync of the test programs that use SyncSpy: passes each call on and records its path.
#include "support/sync_spy.h"

#include <QFile>

#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <mutex>
#include <string>

namespace ostrel::test {
namespace {

// One record serves the whole process, because fsync gets only a descriptor and has no spy to
// reach.
struct Record {
    std::mutex mutex;
    bool on = false;
    QStringList paths;
};

Record& record()
{
    static Record r;
    return r;
}

QString pathOf(int fd)
{
    std::array<char, 4096> target{};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    // readlink writes no terminator, so the length comes from n.
    const ssize_t n = ::readlink(link.c_str(), target.data(), target.size() - 1);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(target.data(), static_cast<qsizetype>(n)));
}

} // namespace

SyncSpy::SyncSpy()
{
    const std::lock_guard lock(record().mutex);
    record().paths.clear();
    record().on = true;
}

SyncSpy::~SyncSpy()
{
    // The paths stay until the next spy clears them.
    const std::lock_guard lock(record().mutex);
    record().on = false;
}

QStringList SyncSpy::synced() const
{
    const std::lock_guard lock(record().mutex);
    return record().paths;
}

} // namespace ostrel::test

extern "C" int fsync(int fd)
{
    {
        // The lock ends before the system call, so a slow flush holds up no other thread's record;
        // failed calls are noted too.
        auto& r = ostrel::test::record();
        const std::lock_guard lock(r.mutex);
        if (r.on)
            r.paths.append(ostrel::test::pathOf(fd));
    }
    // Calling fsync by name here would recurse.
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
