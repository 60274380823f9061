import QtQuick
import Ostrel.Kit

// Laid over an item of a list, card, lane or grid: presses reach the item only once it has stood
// still (StillPress), and a press refused because it moved outlines it for a moment.
StillPress {
    id: root
    property real radius: 12
    anchors.fill: parent
    z: 100

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.width: 3
        border.color: Theme.primary
        opacity: root.moved ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
    }
}
