import QtQuick
import Ostrel.Host

// The lock screen while nobody is signed in, the staff shell while someone is.
Loader {
    sourceComponent: Host.session.signedIn ? shell : lock
    Component { id: lock; PinLockScreen {} }
    Component { id: shell; HostShell {} }
}
