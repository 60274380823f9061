import QtQuick
import QtQuick.Controls
import Ostrel.Shell
import Ostrel.Settings
import Ostrel.Samples

// The shell with a dialog open when a printer's alert comes: the alert stands above the dim and
// its "Open" waits for the dialog to close. Raised again and again, so the shot finds it however
// long the page takes to load.
Item {
    HostShell {
        anchors.fill: parent
    }
    StaffDialog {
        id: dialog
        parent: Overlay.overlay
    }
    Component.onCompleted: dialog.open()
    Timer {
        running: true
        repeat: true
        triggeredOnStart: true
        interval: 1000
        onTriggered: SampleShell.printerAlert()
    }
}
