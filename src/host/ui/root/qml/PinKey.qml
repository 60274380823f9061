import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// One key of the PIN pad: tonal, never taking the keyboard focus from the pad.
Button {
    id: root
    property string glyph
    property bool spinning: false
    implicitWidth: 84
    implicitHeight: 68
    focusPolicy: Qt.NoFocus
    flat: true
    contentItem: Item {
        Label {
            textFormat: Text.PlainText
            visible: root.glyph === ""
            anchors.centerIn: parent
            text: root.text
            font.pixelSize: 26
            font.weight: Font.Medium
            color: root.enabled ? Theme.onSurface : Theme.disabled
        }
        Icon {
            visible: root.glyph !== "" && !root.spinning
            anchors.centerIn: parent
            name: root.glyph
            size: 26
            color: root.enabled ? Theme.onSurface : Theme.disabled
        }
        BusyIndicator {
            visible: root.spinning
            running: root.spinning
            anchors.centerIn: parent
            width: 22
            height: 22
        }
    }
    background: Rectangle {
        radius: 14
        color: !root.enabled ? Theme.faint
             : Theme.tint(Theme.primary, Theme.card, root.down ? 0.24 : root.hovered ? 0.18 : 0.12)
    }
}
