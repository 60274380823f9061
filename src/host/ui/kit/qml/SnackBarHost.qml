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
    // With a dialog open the bar keeps its place when that is clear of the dialog, else stands
    // just below or above it, so it covers none of its fields; only when the dialog fills the
    // window does it go over the dialog's body, above the footer and no wider than the dialog.
    readonly property var dialog: openDialog(SnackBars.serial, SnackBars.shown)
    readonly property real bottom: parent ? parent.height - height - 24 : 0
    // Whether a bar of one or two lines fits there; not its own height, which follows its width.
    readonly property real barRoom: 72
    readonly property bool fitsBelow: dialog.height > 0 && dialog.y + dialog.height + 8 + barRoom <= (parent ? parent.height : 0)
    readonly property bool fitsAbove: dialog.height > 0 && dialog.y - 8 - barRoom >= 0
    readonly property bool overDialog: dialog.height > 0 && !fitsBelow && !fitsAbove
    readonly property real room: overDialog ? dialog.width - 32 : parent ? parent.width - 48 : 0
    width: SnackBars.error ? Math.min(room, Math.max(344, row.implicitWidth + leftPadding + rightPadding)) : Math.min(460, room)
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: dialog.height <= 0 || bottom >= dialog.y + dialog.height + 8 ? bottom
       : fitsBelow ? dialog.y + dialog.height + 8
       : fitsAbove ? dialog.y - 8 - height
       : Math.min(bottom, dialog.footer - height - 8)
    padding: 14
    leftPadding: 16

    // The frame of the open dialog (one with the modal frame's footer) in the overlay, with its
    // footer's top; no height when none is open.
    function openDialog() {
        const shown = parent ? parent.children : []
        for (let i = 0; i < shown.length; ++i) {
            if (!shown[i] || !shown[i].visible)
                continue
            const parts = shown[i].children
            for (let j = 0; j < parts.length; ++j) {
                const rows = parts[j] ? parts[j].children : []
                for (let k = 0; k < rows.length; ++k) {
                    if (rows[k] && rows[k].objectName === "modalFooter" && rows[k].visible) {
                        const frame = shown[i].mapToItem(parent, 0, 0)
                        return {x: frame.x, y: frame.y, width: shown[i].width, height: shown[i].height,
                                footer: rows[k].mapToItem(parent, 0, 0).y}
                    }
                }
            }
        }
        return {x: 0, y: 0, width: 0, height: 0, footer: 0}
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
