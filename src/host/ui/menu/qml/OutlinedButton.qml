import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A rounded outlined button with an icon before its text.
Button {
    id: root
    property string iconName
    flat: true
    contentItem: Row {
        spacing: 8
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.iconName
            size: 18
            color: root.enabled ? Theme.primary : Theme.disabled
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font.pixelSize: Theme.labelLarge
            font.weight: Font.DemiBold
            color: root.enabled ? Theme.primary : Theme.disabled
        }
    }
    background: Rectangle {
        implicitHeight: 40
        radius: 20
        color: "transparent"
        border.color: Theme.outline
    }
}
