import QtQuick
import Ostrel.Kit

// The drag handle of a DragList's row, in the 32 px the row keeps free at its end.
Item {
    id: handle
    required property DragList list
    required property int row
    width: 32
    height: 40
    visible: list.draggable
    Icon {
        anchors.centerIn: parent
        name: "drag_indicator"
        color: Theme.muted
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.SizeVerCursor
        preventStealing: true
        onPressed: { handle.list.dragFrom = handle.row; handle.list.dragTo = handle.row }
        onPositionChanged: mouse => handle.list.dragTo = handle.list.placeAt(mapToItem(handle.list, mouse.x, mouse.y).y)
        onReleased: handle.list.release()
        onCanceled: { handle.list.dragFrom = -1; handle.list.dragTo = -1 }
    }
}
