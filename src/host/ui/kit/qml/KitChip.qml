import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A filter chip: tinted and outlined in the primary colour when selected, with an optional icon
// before its text.
AbstractButton {
    id: root
    property bool selected: false
    property string iconName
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
            textFormat: Text.PlainText
            text: root.text
            font.pixelSize: Theme.bodyMedium
            font.weight: Font.Medium
            color: !root.enabled ? Theme.disabled : root.selected ? Theme.primary : Theme.onSurface
        }
    }
    background: Rectangle {
        FocusRing { control: root }
        radius: 10
        color: root.selected ? (root.enabled ? Theme.tint(Theme.primary, Theme.card) : Theme.faint) : Theme.card
        border.color: root.selected && root.enabled ? Theme.primary : Theme.edge
        border.width: 1
    }
}
