/*
 * Raises each fatal signal in a child process and then reads, in the parent, the log that the
 * child's handler wrote. The handler must append its entry and still let the process die, so both
 * the exit status and the file are checked.
 */
#include "platform/fatal_signals.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>

namespace ostrel {
namespace {

// Ended by the signal, or by a sanitizer's handler after its own report.
bool endedByCrash(int status)
{
    // A normal exit with code 0 is refused, since it would hide the crash from whoever started the
    // process.
    return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
}

TEST(FatalSignals, EachCrashLeavesALineWithABacktraceInTheLogAndStillEndsTheProcess)
{
    const struct {
        int number;
        const char* name;
    } signals[] = {{SIGSEGV, "SIGSEGV"}, {SIGABRT, "SIGABRT"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"}, {SIGILL, "SIGILL"}};
    for (const auto& s : signals) {
        SCOPED_TRACE(s.name);
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("errors.log"));
        QFile earlier(log);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("2026-03-06T20:00:00.000  an earlier entry\n\n");
        earlier.close();

        // The last argument is matched against the child's stderr, so the signal's name must
        // appear there as well as in the log.
        EXPECT_EXIT(
            {
                logFatalSignals(log);
                std::raise(s.number);
            },
            endedByCrash, s.name);

        QFile written(log);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(written.readAll());
        const QStringList lines = text.split(u'\n');
        ASSERT_GE(lines.size(), 5) << text.toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("2026-03-06T20:00:00.000  an earlier entry")) << "appended";
        const QRegularExpression crash(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}  Fatal signal %1 \(%2\)$)")
                                           .arg(s.number)
                                           .arg(QLatin1String(s.name)));
        EXPECT_TRUE(crash.match(lines[2]).hasMatch()) << text.toStdString();
        EXPECT_TRUE(lines[3].contains(u"(") || lines[3].contains(u"[0x")) << "a frame: " << text.toStdString();
    }
}

} // namespace
} // namespace ostrel
