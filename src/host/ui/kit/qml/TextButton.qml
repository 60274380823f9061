import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A low-emphasis action: its text in the primary colour, with an optional icon before it.
Button {
    id: root
    // Enter presses a focused button, as Space does.
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    property string iconName
    flat: true
    font.pixelSize: Theme.labelLarge
    font.weight: Font.DemiBold
    leftPadding: 12
    rightPadding: 12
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
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: root.text
            font: root.font
            color: root.enabled ? Theme.primary : Theme.disabled
        }
    }
    background: Rectangle {
        FocusRing { control: root }
        implicitWidth: 48
        implicitHeight: 40
        radius: 10
        color: root.down ? Theme.tint(Theme.primary, "transparent", 0.14)
             : root.hovered || root.visualFocus ? Theme.tint(Theme.primary, "transparent", 0.08) : "transparent"
    }
}
