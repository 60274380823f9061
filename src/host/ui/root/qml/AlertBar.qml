import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Host

// A staff alert at the bottom of the screen with "Open", which leads to its page. While a dialog
// is open the alert still shows above it, but "Open" waits until the dialog closes, so the page
// never changes under a dialog that may hold unsaved input.
BottomBar {
    id: root
    required property ShellModel shell
    property int displayMs: 4000
    objectName: "alertBar"
    visible: shell.alertShown
    icon: shell.alertIcon
    text: shell.alertText
    iconSize: 22
    textSize: 16
    textWeight: Font.DemiBold
    actionText: Texts.hs("Open")
    onActionClicked: shell.openAlert()

    Timer {
        running: root.shell.alertShown
        interval: root.displayMs
        property int serial: root.shell.alertSerial
        onSerialChanged: if (running) restart()
        onTriggered: root.shell.dismissAlert()
    }
}
