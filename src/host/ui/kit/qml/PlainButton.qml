import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A button whose text is drawn as it stands; the style's own label would guess rich text. The
// screens restyle it in place as they did the style's button.
Button {
    id: root
    // Enter presses a focused button, as Space does.
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    font.pixelSize: Theme.labelLarge
    font.weight: Font.DemiBold
    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 40
        radius: 8
        color: root.down ? Theme.tint(Theme.primary, "transparent", 0.14)
             : root.hovered ? Theme.tint(Theme.primary, "transparent", 0.08) : "transparent"
        FocusRing { control: root }
    }
    contentItem: Label {
        textFormat: Text.PlainText
        text: root.text
        font: root.font
        color: root.enabled ? Theme.primary : Theme.disabled
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
