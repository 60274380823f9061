import QtQuick
import QtQuick.Controls
import Ostrel.Kit

Button {
    id: root
    flat: true
    font.pixelSize: Theme.labelLarge
    font.weight: Font.DemiBold
    leftPadding: 12
    rightPadding: 12
    implicitHeight: 40
    contentItem: Label {
        textFormat: Text.PlainText
        text: root.text
        font: root.font
        color: root.enabled ? Theme.primary : Theme.disabled
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitWidth: 48
        implicitHeight: 40
        radius: 10
        color: root.down ? Theme.tint(Theme.primary, "transparent", 0.14)
             : root.hovered || root.visualFocus ? Theme.tint(Theme.primary, "transparent", 0.08) : "transparent"
    }
}
