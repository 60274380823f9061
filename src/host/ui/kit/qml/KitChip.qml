import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A filter chip: tinted and outlined in the primary colour when selected, with an optional icon
// before its text.
AbstractButton {
    id: root
    // Enter presses a focused button, as Space does.
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    property bool selected: false
    property string iconName
    // In a Flow the chip is never wider than the Flow: a long name is cut, and shown whole in the tip.
    readonly property real room: parent instanceof Flow && parent.width > 0 ? parent.width : Infinity
    implicitWidth: Math.min(room, leftPadding + rightPadding + (iconName !== "" ? 24 : 0) + caption.implicitWidth)
    leftPadding: 14
    rightPadding: 14
    topPadding: 8
    bottomPadding: 8
    contentItem: Row {
        spacing: 6
        Icon {
            visible: root.iconName !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: root.iconName
            size: 18
            color: caption.color
        }
        Label {
            id: caption
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, root.availableWidth - (root.iconName !== "" ? 24 : 0)))
            textFormat: Text.PlainText
            text: root.text
            elide: Text.ElideRight
            font.pixelSize: Theme.bodyMedium
            font.weight: Font.Medium
            color: !root.enabled ? Theme.disabled : root.selected ? Theme.primary : Theme.onSurface
        }
    }
    PlainToolTip {
        visible: root.hovered && caption.truncated
        text: root.text
    }
    background: Rectangle {
        FocusRing { control: root }
        radius: 10
        color: root.selected ? (root.enabled ? Theme.tint(Theme.primary, Theme.card) : Theme.faint) : Theme.card
        border.color: root.selected && root.enabled ? Theme.primary : Theme.edge
        border.width: 1
    }
}
