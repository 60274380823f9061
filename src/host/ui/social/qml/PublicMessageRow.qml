import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// One message of the everyone room: who wrote it and when, and its delete button.
Item {
    id: root
    // {id, fromStaff, label, text, sticker, subtitle}
    property var message
    signal deleteAsked()

    implicitHeight: row.implicitHeight + 16

    RowLayout {
        id: row
        y: 8
        width: root.width
        spacing: 16
        TableAvatar {
            Layout.alignment: Qt.AlignTop
            size: 20
            label: root.message.fromStaff ? "" : root.message.label
            icon: root.message.fromStaff ? "storefront" : ""
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "text"
                Layout.fillWidth: true
                text: root.message.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: root.message.sticker ? 28 : Theme.bodyLarge
                color: Theme.onSurface
            }
            MutedText {
                Layout.fillWidth: true
                small: true
                text: root.message.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
            }
        }
        KitIconButton {
            objectName: "delete"
            Layout.alignment: Qt.AlignTop
            iconName: "delete"
            tip: Texts.hs("Delete")
            onClicked: root.deleteAsked()
        }
    }
}
