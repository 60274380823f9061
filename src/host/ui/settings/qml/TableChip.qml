import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A chip with an icon before its text.
AbstractButton {
    id: root
    property string iconName
    // Never wider than the Flow it stands in: a long name is cut, and shown whole in the tip.
    readonly property real room: parent instanceof Flow && parent.width > 0 ? parent.width : Infinity
    implicitWidth: Math.min(room, leftPadding + rightPadding + 24 + caption.implicitWidth)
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
            width: Math.max(0, Math.min(implicitWidth, root.availableWidth - 24))
            text: root.text
            elide: Text.ElideRight
            font.pixelSize: Theme.bodyMedium
            font.weight: Font.Medium
            color: root.enabled ? Theme.onSurface : Theme.disabled
        }
    }
    PlainToolTip {
        visible: root.hovered && caption.truncated
        text: root.text
    }
    background: Rectangle {
        radius: 10
        color: root.hovered && root.enabled ? Theme.faint : Theme.card
        border.color: Theme.edge
        border.width: 1
    }
}
