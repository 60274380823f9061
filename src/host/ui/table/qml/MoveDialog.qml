import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// The free table the party moves to.
HostModal {
    id: root
    // {id, text} per free table.
    property var tables: []

    size: PageLayout.Small
    title: Texts.hs("Move to which table?")

    property TextButton cancelButton: TextButton {
        text: Texts.hs("Cancel")
        onClicked: root.reply.reject()
    }
    footerItems: [cancelButton]

    body: ColumnLayout {
        spacing: 4
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            text: Texts.hs("Their orders, bill and requests go with them.")
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMedium
            color: Theme.onSurface
        }
        MutedText {
            objectName: "noFreeTables"
            visible: root.tables.length === 0
            Layout.leftMargin: 24
            Layout.bottomMargin: 8
            text: Texts.hs("No free tables")
        }
        Repeater {
            model: root.tables
            PlainItemDelegate {
                id: choice
                required property var modelData
                objectName: "table-" + modelData.id
                Layout.fillWidth: true
                leftPadding: 24
                text: modelData.text
                font.pixelSize: Theme.bodyLarge
                contentItem: Label {
                    textFormat: Text.PlainText
                    text: choice.text
                    font: choice.font
                    color: Theme.onSurface
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: DialogChecks.popIfCurrent(root, modelData.id)
            }
        }
        Item { implicitHeight: 8 }
    }
}
