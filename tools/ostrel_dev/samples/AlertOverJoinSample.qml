import QtQuick
import QtQuick.Controls
import Ostrel.Shell
import Ostrel.Kit
import Ostrel.Samples
import Ostrel.Table

// A join dialog as tall as the window when an alert and a toast come: the bars stand one above
// the other over the dialog's body, which scrolls its last tables out from under them. Raised
// again and again, so the shot finds them however long the page takes to load.
Item {
    HostShell {
        anchors.fill: parent
    }
    JoinDialog {
        id: dialog
        parent: Overlay.overlay
        candidates: Array.from({length: 14}, (_, i) => ({id: i + 2, title: "Table " + (i + 2), subtitle: "Main hall"}))
    }
    Component.onCompleted: dialog.open()
    Timer {
        running: true
        repeat: true
        triggeredOnStart: true
        interval: 1000
        onTriggered: {
            SampleShell.printerAlert()
            SnackBars.showToast(Texts.hs("Saved"))
        }
    }
}
