import QtQuick
import QtQuick.Controls
import Ostrel.Floor

// Sending a table to one of two other floors.
Item {
    MoveToFloorDialog {
        id: dialog
        parent: Overlay.overlay
        floors: [{id: 2, name: "Terrace"}, {id: 3, name: "Upstairs"}]
    }
    Component.onCompleted: dialog.open()
}
