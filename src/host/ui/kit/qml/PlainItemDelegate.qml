import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A list entry whose text is drawn as it stands, in the theme's colours wherever it is shown; a
// text cut at the end shows whole in the tip, so entries alike at the start stay apart.
ItemDelegate {
    id: root
    // Enter chooses a focused entry, as Space does.
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    font.pixelSize: Theme.bodyLarge
    PlainToolTip {
        visible: root.hovered && root.contentItem.truncated === true
        text: root.text
    }
    contentItem: Label {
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
