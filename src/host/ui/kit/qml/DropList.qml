import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A list that drops from the control it is declared in: below it, else above, else as tall as
// the window allows and scrolling; as wide as its widest entry, up to the window. Up and Down
// move through the entries, which are the list's children (check delegates, say).
DropPopup {
    id: root
    default property alias entries: column.data
    // The entry the keys start from when the list opens; the first when unset.
    property Item current: null
    padding: 0
    topPadding: 6
    bottomPadding: 6
    readonly property real widest: {
        let widest = 0
        for (let i = 0; i < column.children.length; ++i)
            widest = Math.max(widest, column.children[i].implicitWidth)
        return widest
    }
    width: Math.min(room.width, Math.max(control ? control.width : 0, widest))
    height: Math.min(room.height, column.implicitHeight + topPadding + bottomPadding)

    onOpened: current ? reach(current) : step(1)

    // Moves the keys' focus to the next or previous entry and scrolls it into view.
    function step(by) {
        const shown = []
        for (let i = 0; i < column.children.length; ++i) {
            const entry = column.children[i]
            if (entry.visible && entry.activeFocusOnTab)
                shown.push(entry)
        }
        if (shown.length === 0)
            return
        let at = shown.findIndex(entry => entry.activeFocus)
        at = at < 0 ? (by > 0 ? 0 : shown.length - 1) : Math.max(0, Math.min(shown.length - 1, at + by))
        reach(shown[at])
    }

    function reach(entry) {
        entry.forceActiveFocus(Qt.TabFocusReason)
        PageLayout.reveal(view, entry)
    }

    contentItem: Flickable {
        id: view
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        Keys.onUpPressed: root.step(-1)
        Keys.onDownPressed: root.step(1)
        ScrollBar.vertical: ScrollBar {
            policy: view.contentHeight > view.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }
        Column {
            id: column
            width: view.width
            // Entries take the width and the keys; list entries alone take neither.
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i) {
                    children[i].width = Qt.binding(() => column.width)
                    if (children[i].focusPolicy !== undefined)
                        children[i].focusPolicy = Qt.StrongFocus
                }
            }
        }
    }
}
