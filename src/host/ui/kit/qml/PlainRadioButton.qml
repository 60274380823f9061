import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A radio button whose text is drawn as it stands, in the theme's colours.
RadioButton {
    id: root
    font.pixelSize: Theme.bodyMedium
    contentItem: Label {
        leftPadding: root.indicator && !root.mirrored ? root.indicator.width + root.spacing : 0
        rightPadding: root.indicator && root.mirrored ? root.indicator.width + root.spacing : 0
        textFormat: Text.PlainText
        text: root.text
        font: root.font
        color: root.enabled ? Theme.onSurface : Theme.disabled
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
