import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A list entry with a check box whose text is drawn as it stands, in the theme's colours.
CheckDelegate {
    id: root
    font.pixelSize: Theme.bodyLarge
    contentItem: Label {
        leftPadding: root.indicator && root.mirrored ? root.indicator.width + root.spacing : 0
        rightPadding: root.indicator && !root.mirrored ? root.indicator.width + root.spacing : 0
        textFormat: Text.PlainText
        text: root.text
        font: root.font
        color: root.enabled ? Theme.onSurface : Theme.disabled
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitHeight: 48
        color: root.down ? Theme.tint(Theme.primary, "transparent", 0.14)
             : root.highlighted ? Theme.tint(Theme.primary, "transparent", 0.12)
             : root.hovered || root.visualFocus ? Theme.tint(Theme.primary, "transparent", 0.08) : "transparent"
        FocusRing {
            anchors.margins: 2
            radius: 6
            control: root
        }
    }
}
