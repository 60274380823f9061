import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A choice chip with an icon or a colour disc before its label; selected without a check mark.
AbstractButton {
    id: root
    property bool selected: false
    property string iconName
    property color disc: "transparent"
    readonly property bool hasDisc: disc.a > 0

    leftPadding: 12
    rightPadding: 14
    topPadding: 8
    bottomPadding: 8
    implicitHeight: Math.max(40, implicitContentHeight + topPadding + bottomPadding)
    contentItem: Row {
        spacing: 8
        Icon {
            visible: root.iconName !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: root.iconName
            size: 18
            color: caption.color
        }
        Rectangle {
            visible: root.hasDisc
            anchors.verticalCenter: parent.verticalCenter
            width: 16
            height: 16
            radius: 8
            color: root.disc
            border.color: Theme.edge
        }
        Label {
            id: caption
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            font.pixelSize: Theme.bodyMedium
            font.weight: Font.Medium
            color: root.selected ? Theme.primary : Theme.onSurface
        }
    }
    background: Rectangle {
        FocusRing { control: root }
        radius: 10
        color: root.selected ? Theme.tint(Theme.primary, Theme.card) : root.hovered ? Theme.faint : Theme.card
        border.color: root.selected ? Theme.primary : Theme.edge
        border.width: 1
    }
}
