import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A tooltip whose text is drawn as it stands: the style's own, and the attached ToolTip.text,
// would guess rich text from markup. Declared inside the control it explains.
ToolTip {
    id: root
    delay: 400
    font.pixelSize: Theme.bodySmall
    contentItem: Text {
        textFormat: Text.PlainText
        text: root.text
        font: root.font
        wrapMode: Text.Wrap
        color: Theme.onInverseSurface
    }
    background: Rectangle {
        color: Theme.inverseSurface
        radius: 8
    }
}
