import QtQuick
import Ostrel.Kit

// The framed look around a drop-down list.
Rectangle {
    id: root
    default property Item control
    implicitWidth: (control ? control.implicitWidth : 0) + 20
    implicitHeight: 40
    color: Theme.card
    radius: 10
    border.color: Theme.edge
    border.width: 1
    onControlChanged: if (control) {
        control.parent = root
        control.anchors.fill = root
        control.anchors.leftMargin = 14
        control.anchors.rightMargin = 6
    }
}
