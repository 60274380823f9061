import QtQuick
import Ostrel.Kit
import Ostrel.Table

// The "Move or join" menu opened from a button at the window's right edge.
Rectangle {
    color: Theme.background
    TableMenuButton {
        id: button
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 12
        entries: [{ value: "join", text: Texts.hs("Join tables"), icon: "link" },
                  { value: "move", text: Texts.hs("Move to another table"), icon: "swap_horiz" }]
    }
    Timer {
        interval: 50
        running: true
        onTriggered: button.clicked()
    }
}
