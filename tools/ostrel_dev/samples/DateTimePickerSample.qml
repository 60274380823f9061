import QtQuick
import Ostrel.Kit
import Ostrel.Menu

// A promotion's end picked from a tile at the window's bottom right.
Rectangle {
    color: Theme.background
    DateTimeTile {
        id: tile
        width: 280
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        label: Texts.hs("Ends")
        moment: new Date(2026, 2, 17, 22, 30)
        shown: "17.03.2026 22:30"
    }
    Timer {
        interval: 50
        running: true
        onTriggered: tile.clicked()
    }
}
