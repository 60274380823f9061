import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// One message of the everyone room: who wrote it and when, and its delete button.
Item {
    id: root
    required property var key
    required property bool fromStaff
    required property string label
    required property string text
    required property bool sticker
    required property string subtitle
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
            label: root.fromStaff ? "" : root.label
            icon: root.fromStaff ? "storefront" : ""
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "text"
                Layout.fillWidth: true
                text: root.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: root.sticker ? 28 : Theme.bodyLarge
                color: Theme.onSurface
            }
            MutedText {
                Layout.fillWidth: true
                small: true
                text: root.subtitle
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
