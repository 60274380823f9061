import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Host
import Ostrel.Settings

// A short message sent at once to every guest phone connected now; any staff member may send.
HostSection {
    id: root
    property BroadcastSender sender: BroadcastSender {}
    title: Texts.hs("Message to all tables")

    ColumnLayout {
        spacing: 12
        FormField {
            id: message
            objectName: "broadcastMessage"
            Layout.fillWidth: true
            label: Texts.hs("Message")
            help: Texts.hs("{n, plural, one{# character left} other{# characters left}}",
                           {n: root.sender.maxLength - message.text.length})
            field.placeholderText: Texts.hs("e.g. The kitchen closes in 30 minutes")
            field.maximumLength: root.sender.maxLength
            field.onAccepted: if (!root.sender.sending.busy) root.send()
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            FilledButton {
                objectName: "sendBroadcast"
                iconName: "campaign"
                text: Texts.hs("Send to all tables")
                enabled: !root.sender.sending.busy
                onClicked: root.send()
            }
        }
    }

    function send() {
        if (sender.send(root, message.text))
            message.text = ""
    }
}
