import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A chip with an icon before its text.
AbstractButton {
    id: root
    property string iconName
    leftPadding: 12
    rightPadding: 14
    topPadding: 8
    bottomPadding: 8
    contentItem: Row {
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.iconName
            size: 18
            color: caption.color
        }
        Label {
            id: caption
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font.pixelSize: Theme.bodyMedium
            font.weight: Font.Medium
            color: root.enabled ? Theme.onSurface : Theme.disabled
        }
    }
    background: Rectangle {
        radius: 10
        color: root.hovered && root.enabled ? Theme.faint : Theme.card
        border.color: Theme.edge
        border.width: 1
    }
}
