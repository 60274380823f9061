import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Orders

// A step of an order or of the pause switch: tinted, or outlined for the step back.
Button {
    id: root
    property bool outlined: false
    property bool danger: false
    property string iconName
    readonly property color tone: danger ? Theme.error : Theme.primary
    flat: true
    leftPadding: 16
    rightPadding: 16
    implicitHeight: 40
    contentItem: Row {
        spacing: 8
        Icon {
            visible: root.iconName !== ""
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
            font.pixelSize: Theme.labelLarge
            font.weight: Font.DemiBold
            color: !root.enabled ? Theme.disabled : root.outlined ? root.tone
                 : root.danger ? Theme.onPrimary : Theme.onSurface
        }
    }
    background: Rectangle {
        FocusRing { control: root }
        implicitHeight: 40
        radius: 20
        color: root.outlined ? (root.down ? Theme.tint(root.tone, Theme.card, 0.14) : "transparent")
             : !root.enabled ? Theme.faint
             : root.danger ? (root.down ? Qt.darker(root.tone, 1.15) : root.tone)
             : Theme.tint(root.tone, Theme.card, root.down ? 0.3 : root.hovered ? 0.24 : 0.18)
        border.width: root.outlined ? 1 : 0
        border.color: root.enabled ? Theme.outline : Theme.disabled
    }
}
