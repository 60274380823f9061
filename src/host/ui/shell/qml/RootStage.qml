import QtQuick
import Ostrel.Kit
import Ostrel.Host

// What the root shows by the state of the host's start and of its set-up flag.
Loader {
    id: root
    sourceComponent: {
        switch (Host.phase) {
        case Host.StartPhase.running:
            switch (Host.setup) {
            case Host.SetupPhase.done: return gate
            case Host.SetupPhase.notDone: return setup
            case Host.SetupPhase.failed: return setupFailed
            default: return checking
            }
        case Host.StartPhase.failed: return startFailed
        default: return starting
        }
    }

    Component { id: starting; BusyPage { message: Texts.hs("Starting host…") } }
    Component { id: checking; BusyPage { message: Texts.hs("Loading…") } }
    Component {
        id: startFailed
        StartErrorPage {
            error: Host.startError
            onRetry: Host.tryAgain()
        }
    }
    Component {
        id: setupFailed
        StartErrorPage {
            error: Texts.hs("Error: {error}", {error: Host.setupError})
            onRetry: Host.refreshSetupDone()
        }
    }
    Component { id: gate; RecoveryNotice { child: Component { LockGate {} } } }
    Component { id: setup; RecoveryNotice { child: Component { HostSetupScreen {} } } }
}
