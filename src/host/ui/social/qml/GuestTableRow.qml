import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// A table with guests now: whether it can chat, a chat with it, and its pause switch.
Item {
    id: root
    required property var key
    required property string label
    required property string title
    required property string status
    required property bool muted
    signal chatAsked()
    signal muteAsked(bool muted)

    implicitHeight: row.implicitHeight + 12

    RowLayout {
        id: row
        y: 6
        width: root.width
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodyLarge
                color: Theme.onSurface
            }
            MutedText {
                Layout.fillWidth: true
                small: true
                text: root.status
            }
        }
        KitIconButton {
            objectName: "chat"
            iconName: "chat"
            tip: Texts.hs("Message this table")
            onClicked: root.chatAsked()
        }
        SwitchField {
            objectName: "chatSwitch"
            value: !root.muted
            onToggledTo: on => root.muteAsked(!on)
            PlainToolTip {
                visible: parent.hovered
                text: Texts.hs("Pause a table to stop its chat and gifts.")
            }
        }
    }
}
