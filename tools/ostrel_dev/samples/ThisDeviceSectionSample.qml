import QtQuick
import Ostrel.Kit
import Ostrel.System

// The This device card.
Rectangle {
    anchors.fill: parent
    color: Theme.background
    ThisDeviceSection {
        x: 24
        y: 24
        width: Math.min(parent.width - 48, 720)
    }
}
