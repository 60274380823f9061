import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Social

// A one-line message and its send button; the text stays when sending fails.
RowLayout {
    id: root
    property alias label: field.placeholderText
    property bool takeFocus: false
    // The table to reply to; null posts to the everyone room.
    property alias tableId: sender.tableId

    spacing: 8

    ChatSender {
        id: sender
        onSent: field.clear()
    }
    TextField {
        id: field
        objectName: "chatField"
        Layout.fillWidth: true
        maximumLength: 200
        focus: root.takeFocus
        onAccepted: if (!sender.busy) sender.send(text)
        Component.onCompleted: if (root.takeFocus) forceActiveFocus()
    }
    KitIconButton {
        id: send
        objectName: "send"
        iconName: "send"
        tip: Texts.hs("Send")
        enabled: !sender.busy
        contentItem: Icon {
            name: "send"
            size: 20
            color: send.enabled ? Theme.primary : Theme.disabled
        }
        onClicked: sender.send(field.text)
    }
}
