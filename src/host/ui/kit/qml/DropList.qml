import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A list that drops from the control it is declared in: below it, else above, else as tall as
// the window allows and scrolling; as wide as its widest entry, up to the window. Up and Down
// move through the entries, which are the list's children (check delegates, say).
Popup {
    id: root
    default property alias entries: column.data
    readonly property Item control: parent
    modal: true
    dim: false
    focus: true
    padding: 0
    topPadding: 6
    bottomPadding: 6
    margins: PageLayout.popupMargin
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    readonly property real widest: {
        let widest = 0
        for (let i = 0; i < column.children.length; ++i)
            widest = Math.max(widest, column.children[i].implicitWidth)
        return widest
    }
    readonly property size room: control && control.Window.window ? Qt.size(control.Window.width - 2 * margins, control.Window.height - 2 * margins)
                                                                  : Qt.size(Infinity, Infinity)
    width: Math.min(room.width, Math.max(control ? control.width : 0, widest))
    height: Math.min(room.height, column.implicitHeight + topPadding + bottomPadding)

    onAboutToShow: {
        const place = PageLayout.dropPlace(control.mapToItem(null, 0, 0, control.width, control.height),
                                           Qt.size(width, height), Qt.size(control.Window.width, control.Window.height), 4)
        x = place.x
        y = place.y
        PageLayout.popupOpened(root)
    }
    onOpened: step(1)
    onClosed: PageLayout.popupClosed(root)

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
        shown[at].forceActiveFocus(Qt.TabFocusReason)
        PageLayout.reveal(view, shown[at])
    }

    background: Rectangle {
        color: Theme.card
        radius: 12
        border.color: Theme.outlineVariant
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
