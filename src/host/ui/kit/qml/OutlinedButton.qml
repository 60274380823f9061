import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A secondary action: outlined, with an optional icon before its text.
Button {
    id: root
    // Enter presses a focused button, as Space does.
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    property string iconName
    flat: true
    font.pixelSize: Theme.labelLarge
    font.weight: Font.DemiBold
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
            font: root.font
            color: root.enabled ? Theme.primary : Theme.disabled
        }
    }
    background: Rectangle {
        FocusRing { control: root }
        implicitWidth: 64
        implicitHeight: 40
        radius: 10
        color: root.down ? Theme.tint(Theme.primary, "transparent", 0.14)
             : root.hovered || root.visualFocus ? Theme.tint(Theme.primary, "transparent", 0.08) : "transparent"
        border.width: 1
        border.color: root.enabled ? Theme.outline : Theme.edge
    }
}
