#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

namespace ostrel {

// The window's close waits this long for the host to shut down.
inline constexpr std::chrono::seconds kExitLimit{5};

// Answers the window's request to close: runs `shutDown` (stop the guest server, then dispose the
// host core) and waits for it at most `limit`. A failure or the time-out goes to the error log;
// it never fails, so the window always closes. A shut-down still running is not waited for.
QCoro::Task<> answerExitRequest(std::function<QCoro::Task<>()> shutDown, std::chrono::milliseconds limit = kExitLimit);

} // namespace ostrel
