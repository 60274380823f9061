// The crash line: written from the signal handler with async-signal-safe calls only.
#include "platform/fatal_signals.h"

#include <QDateTime>
#include <QFile>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace ostrel {
namespace {

struct FatalSignal {
    int number;
    const char* name;
};
constexpr std::array kFatalSignals{FatalSignal{SIGSEGV, "SIGSEGV"}, FatalSignal{SIGABRT, "SIGABRT"},
                                   FatalSignal{SIGBUS, "SIGBUS"}, FatalSignal{SIGFPE, "SIGFPE"},
                                   FatalSignal{SIGILL, "SIGILL"}};
constexpr int kMaxFrames = 64;

// The handler reads these; they are set before it is installed.
std::array<char, 4096> g_logPath{};
std::atomic<long> g_utcOffsetSeconds = 0;
std::array<struct sigaction, kFatalSignals.size()> g_earlier{};
// A stack of its own, so that a stack overflow of the main thread can still be logged.
std::array<char, 64 * 1024> g_alternateStack{};

char* append(char* out, const char* text)
{
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

// Appends the decimal digits of `value`, at least `width` of them.
char* digits(char* out, long value, int width)
{
    char reversed[24];
    int n = 0;
    do {
        reversed[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0 || n < width);
    while (n > 0)
        *out++ = reversed[--n];
    return out;
}

// The local time as the log's entries carry it: 2026-03-06T20:15:02.123. localtime_r may take
// a lock, so the offset is the one in force when the handler was installed.
char* stamp(char* out)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long local = now.tv_sec + g_utcOffsetSeconds.load();
    long long days = local / 86'400;
    long secondsOfDay = long(local % 86'400);
    if (secondsOfDay < 0) {
        secondsOfDay += 86'400;
        --days;
    }
    // Days since 1970-01-01 to a civil date.
    days += 719'468;
    const long long era = (days >= 0 ? days : days - 146'096) / 146'097;
    const long dayOfEra = long(days - era * 146'097);
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long monthIndex = (5 * dayOfYear + 2) / 153;
    const long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long year = long(yearOfEra + era * 400) + (month <= 2 ? 1 : 0);
    out = digits(out, year, 4);
    *out++ = '-';
    out = digits(out, month, 2);
    *out++ = '-';
    out = digits(out, day, 2);
    *out++ = 'T';
    out = digits(out, secondsOfDay / 3600, 2);
    *out++ = ':';
    out = digits(out, secondsOfDay / 60 % 60, 2);
    *out++ = ':';
    out = digits(out, secondsOfDay % 60, 2);
    *out++ = '.';
    return digits(out, now.tv_nsec / 1'000'000, 3);
}

void writeAll(int fd, const char* text, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= std::size_t(written);
    }
}

void onFatalSignal(int number)
{
    std::size_t index = 0;
    while (index < kFatalSignals.size() && kFatalSignals[index].number != number)
        ++index;
    char line[128];
    char* end = append(stamp(line), "  Fatal signal ");
    end = append(append(digits(end, number, 1), " ("), index < kFatalSignals.size() ? kFatalSignals[index].name : "?");
    end = append(end, ")\n");

    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    // Opened now, not kept open: the log is cut down by writing a new file over it.
    const int log = ::open(g_logPath.data(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    for (const int fd : {log, STDERR_FILENO}) {
        if (fd < 0)
            continue;
        writeAll(fd, line, std::size_t(end - line));
        backtrace_symbols_fd(frames, count, fd);
        writeAll(fd, "\n", 1);
    }
    if (log >= 0) {
        ::fsync(log);
        ::close(log);
    }
    // The earlier handler (the default, or a sanitizer's) ends the process.
    if (index < kFatalSignals.size())
        sigaction(number, &g_earlier[index], nullptr);
    else
        std::signal(number, SIG_DFL);
    raise(number);
}

} // namespace

void logFatalSignals(const QString& logPath)
{
    const QByteArray path = QFile::encodeName(logPath);
    const std::size_t length = std::min(std::size_t(path.size()), g_logPath.size() - 1);
    std::memcpy(g_logPath.data(), path.constData(), length);
    g_logPath[length] = '\0';
    g_utcOffsetSeconds = QDateTime::currentDateTime().offsetFromUtc();
    // The first backtrace loads the unwinder, which the handler must not do.
    void* frame = nullptr;
    backtrace(&frame, 1);

    stack_t stack{};
    stack.ss_sp = g_alternateStack.data();
    stack.ss_size = g_alternateStack.size();
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
        struct sigaction earlier {};
        sigaction(kFatalSignals[i].number, &action, &earlier);
        // A second call keeps the first one's earlier handler.
        if (earlier.sa_handler != onFatalSignal)
            g_earlier[i] = earlier;
    }
}

} // namespace ostrel
