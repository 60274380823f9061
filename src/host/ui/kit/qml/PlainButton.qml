import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A button whose text is drawn as it stands; the style's own label would guess rich text. The
// screens restyle it in place as they did the style's button.
Button {
    id: root
    font.pixelSize: Theme.labelLarge
    font.weight: Font.DemiBold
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
