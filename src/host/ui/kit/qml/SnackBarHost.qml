import QtQuick
import Ostrel.Kit

// Shows the snack bar that SnackBars holds, at the bottom of the window, above every dialog.
BottomBar {
    objectName: "snackBar"
    // Above a staff alert, so that both can be read.
    stackOrder: 1
    visible: SnackBars.shown
    icon: SnackBars.icon
    text: SnackBars.text
    error: SnackBars.error
    fixedWidth: SnackBars.error ? 0 : 460

    Timer {
        objectName: "displayTimer"
        running: SnackBars.shown
        interval: SnackBars.durationMs
        property int serial: SnackBars.serial
        onSerialChanged: if (running) restart()
        onTriggered: SnackBars.dismiss()
    }
}
