import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// Shows the snack bar that SnackBars holds, at the bottom of the window. A popup of its own with
// the highest z, so a refusal or a toast stands above every dialog and its dimmed overlay.
Popup {
    id: root
    objectName: "snackBar"
    parent: Overlay.overlay
    visible: SnackBars.shown
    modal: false
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    z: 1000
    enter: null
    exit: null
    readonly property real room: parent ? parent.width - 48 : 0
    width: SnackBars.error ? Math.min(room, Math.max(344, row.implicitWidth + leftPadding + rightPadding)) : Math.min(460, room)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    // Above the footer of an open dialog, so its buttons stay in reach.
    y: parent ? Math.min(parent.height - height - 24, footerTop(SnackBars.serial, height) - height - 8) : 0
    padding: 14
    leftPadding: 16

    function footerTop() {
        let top = parent ? parent.height : 0
        const shown = parent ? parent.children : []
        for (let i = 0; i < shown.length; ++i) {
            if (!shown[i] || !shown[i].visible)
                continue
            const parts = shown[i].children
            for (let j = 0; j < parts.length; ++j) {
                const rows = parts[j] ? parts[j].children : []
                for (let k = 0; k < rows.length; ++k) {
                    if (rows[k] && rows[k].objectName === "modalFooter" && rows[k].visible)
                        top = Math.min(top, rows[k].mapToItem(parent, 0, 0).y)
                }
            }
        }
        return top
    }

    background: Rectangle {
        radius: 10
        color: SnackBars.error ? Theme.error : Theme.inverseSurface
    }
    contentItem: RowLayout {
        id: row
        spacing: 12
        Icon {
            visible: SnackBars.icon !== ""
            name: SnackBars.icon
            size: 20
            color: SnackBars.error ? Theme.onError : Theme.onInverseSurface
        }
        Label {
            objectName: "snackText"
            Layout.fillWidth: true
            text: SnackBars.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMedium
            color: SnackBars.error ? Theme.onError : Theme.onInverseSurface
        }
    }
    Timer {
        running: SnackBars.shown
        interval: SnackBars.durationMs
        property int serial: SnackBars.serial
        onSerialChanged: if (running) restart()
        onTriggered: SnackBars.dismiss()
    }
}
