import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A filter chip: tinted and outlined in the primary colour when selected.
AbstractButton {
    id: root
    property bool selected: false
    leftPadding: 14
    rightPadding: 14
    topPadding: 8
    bottomPadding: 8
    contentItem: Label {
        textFormat: Text.PlainText
        text: root.text
        font.pixelSize: Theme.bodyMedium
        font.weight: Font.Medium
        color: !root.enabled ? Theme.disabled : root.selected ? Theme.primary : Theme.onSurface
    }
    background: Rectangle {
        radius: 10
        color: root.selected ? (root.enabled ? Theme.tint(Theme.primary, Theme.card) : Theme.faint) : Theme.card
        border.color: root.selected && root.enabled ? Theme.primary : Theme.edge
        border.width: 1
    }
}
