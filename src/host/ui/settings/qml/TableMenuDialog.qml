import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// What to do with a table: rename it, change its seats or remove it.
Dialog {
    id: root
    property DialogResult reply: DialogResult {}

    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(360, parent ? parent.width - 48 : 360)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: reply.reject()
    background: Rectangle { color: Theme.card; radius: 16 }
    header: Label {
        textFormat: Text.PlainText
        text: root.title
        padding: 24
        bottomPadding: 8
        elide: Text.ElideRight
        font.pixelSize: Theme.titleLarge
        font.weight: Font.DemiBold
        color: Theme.onSurface
    }
    contentItem: ColumnLayout {
        spacing: 0
        Repeater {
            model: [
                {value: "rename", text: Texts.hs("Rename"), icon: "edit"},
                {value: "seats", text: Texts.hs("Number of seats"), icon: "event_seat"},
                {value: "remove", text: Texts.hs("Remove table"), icon: "delete"}
            ]
            PlainItemDelegate {
                required property var modelData
                required property int index
                objectName: "entry-" + modelData.value
                // The keys start on the first entry, however the dialog was opened.
                focus: index === 0
                Layout.fillWidth: true
                onClicked: root.reply.accept(modelData.value)
                contentItem: RowLayout {
                    spacing: 16
                    Icon {
                        name: modelData.icon
                        size: 22
                        color: modelData.value === "remove" ? Theme.error : Theme.onSurface
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modelData.text
                        font.pixelSize: Theme.bodyLarge
                        color: modelData.value === "remove" ? Theme.error : Theme.onSurface
                    }
                }
            }
        }
    }
}
