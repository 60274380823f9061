#pragma once

#include <QDateTime>

#include <functional>

namespace ostrel {

// Services ask this for "now" so that tests can set the time; production uses systemClock().
using Clock = std::function<QDateTime()>;

[[nodiscard]] inline Clock systemClock()
{
    return [] { return QDateTime::currentDateTime(); };
}

} // namespace ostrel
