#pragma once

#include <QCoro/QCoroTask>

namespace ostrel {

class HostCore;

// How the screens' objects reach the opened host core without owning it.
class CoreAccess {
public:
    virtual ~CoreAccess() = default;
    // The opened core, or none while it opens or after it failed.
    [[nodiscard]] virtual HostCore* openCore() const = 0;
    // Completes with the core once one is open.
    [[nodiscard]] virtual QCoro::Task<HostCore*> waitForCore() = 0;
};

} // namespace ostrel
