import QtQuick
import Ostrel.Shell

// The screen as it shows before the host's core is open.
HostShell {
    anchors.fill: parent
}
