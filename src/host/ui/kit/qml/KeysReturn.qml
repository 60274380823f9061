import QtQuick

// Gives the keys back to `item` whenever they fall to the window itself, as they do when a
// dialog closes, so a page that answers keys keeps answering them.
Item {
    id: root
    property Item item: null
    visible: false

    Connections {
        target: root.item ? root.item.Window.window : null
        function onActiveFocusItemChanged() {
            if (root.item.visible && root.item.Window.activeFocusItem === root.item.Window.contentItem)
                root.item.forceActiveFocus()
        }
    }
}
