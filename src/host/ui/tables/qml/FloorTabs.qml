import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// One tab per floor above the map; the shown floor's tab is selected.
TabBar {
    id: root
    property var floors: []
    property int shownIndex: 0
    signal chosen(var floorId)

    currentIndex: shownIndex
    Repeater {
        model: root.floors
        HostTab {
            required property var modelData
            required property int index
            width: implicitWidth
            label: modelData.name
            onClicked: root.chosen(modelData.id)
        }
    }
    // A tab press moves the index on its own; the page's choice decides it.
    onCurrentIndexChanged: if (currentIndex !== shownIndex) currentIndex = Qt.binding(() => shownIndex)
}
