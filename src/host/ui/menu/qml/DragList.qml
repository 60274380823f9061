import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A list whose rows staff put in order by their drag handle (only with `draggable`): a drop
// reports the row's old place and its new one, counted without the moved row.
ListView {
    id: root
    property bool draggable: false
    property int dragFrom: -1
    property int dragTo: -1
    signal moved(int from, int to)

    clip: true
    reuseItems: true
    ScrollBar.vertical: ScrollBar {}

    // A row reached with Tab scrolls into sight; a click leaves the list where it is.
    readonly property Item focused: Window.activeFocusItem
    onFocusedChanged: {
        const reason = focused ? focused.focusReason : undefined
        if (reason === Qt.TabFocusReason || reason === Qt.BacktabFocusReason)
            Qt.callLater(reveal, focused)
    }
    function reveal(item) {
        PageLayout.reveal(root, item)
    }

    function release() {
        const from = dragFrom
        const to = dragTo
        dragFrom = -1
        dragTo = -1
        if (from >= 0 && to >= 0 && from !== to)
            moved(from, to)
    }

    // Where a row dropped at this height of the list lands.
    function placeAt(y) {
        const row = root.indexAt(10, y + root.contentY)
        return row < 0 ? (y < 0 ? 0 : root.count - 1) : row
    }

    Rectangle {
        visible: root.dragFrom >= 0 && root.dragTo >= 0 && root.dragTo !== root.dragFrom
        z: 2
        width: root.width
        height: 2
        color: Theme.primary
        readonly property Item target: root.itemAtIndex(Math.max(0, root.dragTo))
        y: target ? target.y + (root.dragTo > root.dragFrom ? target.height : 0) : 0
    }
}
