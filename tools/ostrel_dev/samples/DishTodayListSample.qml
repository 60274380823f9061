import QtQuick
import Ostrel.Kit
import Ostrel.Menu

// A sold-out dish's list of today's states, opened from a pill at the window's bottom right.
Rectangle {
    color: Theme.background
    DishTodayButton {
        id: pill
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        state_: 3
    }
    Timer {
        interval: 50
        running: true
        onTriggered: pill.clicked()
    }
}
