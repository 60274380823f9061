import QtQuick
import Ostrel.Kit

// The round handle centred on the bottom-right corner of a selected item; half of it lies
// outside the item, and the editor's pointer area finds it there too.
Rectangle {
    x: parent.width - width / 2
    y: parent.height - height / 2
    width: 28
    height: 28
    radius: 14
    color: Theme.primary
    border.width: 2
    border.color: Theme.onPrimary
    Icon {
        anchors.centerIn: parent
        name: "open_in_full"
        size: 14
        color: Theme.onPrimary
    }
}
