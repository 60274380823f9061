#pragma once

#include <QCoro/QCoroTask>

#include <functional>

namespace ostrel {

class HostProviders;

// Adds the sample owner and signs them in.
QCoro::Task<> signInSampleOwner(HostProviders& host);

// Runs a sample's filling on the opened host, then lets the loop run until it has ended and
// `shown` holds, for a minute at most. Does nothing without an opened core.
void fillAndWait(HostProviders& host, QCoro::Task<> (*fill)(HostProviders&), const std::function<bool()>& shown = {});

} // namespace ostrel
