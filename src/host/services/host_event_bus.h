#pragma once

#include "core/async/stream.h"
#include "host/services/host_events.h"

namespace ostrel {

// Tells the parts of the host that react to business events what just happened, without the
// raising service knowing who listens. Delivery is later on the event loop, in emission order,
// to the listeners subscribed at the emit; nothing is stored for absent listeners.
class HostEventBus {
public:
    void emit(HostEvent event) { m_events.add(event); }
    [[nodiscard]] Stream<HostEvent> stream() const { return m_events.stream(); }
    // Listeners get their done notice; later emits are dropped silently.
    void close() { m_events.close(); }

private:
    StreamController<HostEvent> m_events{Delivery::Later};
};

} // namespace ostrel
