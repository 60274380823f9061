import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

// A tooltip for text from outside the staff: the style's own would guess rich text from markup.
ToolTip {
    id: root
    contentItem: Text {
        textFormat: Text.PlainText
        text: root.text
        font: root.font
        wrapMode: Text.Wrap
        color: root.Material.foreground
    }
}
