import QtQuick
import Ostrel.Shell
import Ostrel.Samples

// The shell with a printer's alert and its "Open". Raised again and again, so the shot finds it
// however long the page takes to load.
Item {
    HostShell {
        anchors.fill: parent
    }
    Timer {
        running: true
        repeat: true
        triggeredOnStart: true
        interval: 1000
        onTriggered: SampleShell.printerAlert()
    }
}
