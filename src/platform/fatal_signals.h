#pragma once

#include <QString>

namespace ostrel {

// From now on a crash (SIGSEGV, SIGABRT, SIGBUS, SIGFPE or SIGILL) appends a line with the
// signal and a backtrace to the log file at `logPath` and to standard error, then ends the
// process as the signal's earlier handler would: a crash can be told from a hang. Later calls
// change the file.
void logFatalSignals(const QString& logPath);

} // namespace ostrel
