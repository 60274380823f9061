import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// One page in the sidebar: full with its label and badge pill, or compact as an icon.
AbstractButton {
    id: root
    property string iconName
    property string label
    property int badge: 0
    property bool selected: false
    property bool compact: false
    implicitHeight: 48
    topInset: 2
    bottomInset: 2
    PlainToolTip {
        visible: root.compact && root.hovered
        text: root.label
    }
    Accessible.name: label

    background: Rectangle {
        FocusRing { control: root }
        radius: 10
        color: root.selected ? Theme.tint(Theme.primary, Theme.card, 0.12) : root.hovered ? Theme.faint : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
    }
    contentItem: Item {
        RowLayout {
            visible: !root.compact
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 16
            Icon {
                name: root.iconName
                size: 22
                color: root.selected ? Theme.primary : Theme.muted
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.label
                elide: Text.ElideRight
                font.pixelSize: Theme.bodyLarge
                font.weight: root.selected ? Font.DemiBold : Font.Medium
                color: root.selected ? Theme.primary : Theme.onSurface
            }
            StatusPill {
                visible: root.badge > 0
                dense: true
                label: String(root.badge)
                objectName: "badge"
                tone: Theme.error
                textColor: Theme.onError
            }
        }
        Icon {
            id: compactIcon
            visible: root.compact
            anchors.centerIn: parent
            name: root.iconName
            size: 24
            color: root.selected ? Theme.primary : Theme.muted
        }
        // Beside the icon, not inside it, so the count takes the text font rather than the icon's.
        Rectangle {
            objectName: "compactBadge"
            visible: root.compact && root.badge > 0
            x: compactIcon.x + compactIcon.width - 8
            y: compactIcon.y - 4
            width: Math.max(16, count.implicitWidth + 8)
            height: 16
            radius: 8
            color: Theme.error
            Label {
                id: count
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: String(root.badge)
                font.pixelSize: 10
                font.weight: Font.Bold
                color: Theme.onError
            }
        }
    }
}
