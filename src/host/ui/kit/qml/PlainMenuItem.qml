import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A menu entry whose text is drawn as it stands, in the theme's colours.
MenuItem {
    id: root
    font.pixelSize: Theme.bodyLarge
    contentItem: Label {
        textFormat: Text.PlainText
        text: root.text
        font: root.font
        color: root.enabled ? Theme.onSurface : Theme.disabled
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 44
        color: root.down ? Theme.tint(Theme.primary, "transparent", 0.14)
             : root.highlighted ? Theme.tint(Theme.primary, "transparent", 0.08) : "transparent"
        FocusRing {
            anchors.margins: 2
            radius: 6
            control: root
        }
    }
}
