import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// The other floors to send a table to; the chosen floor's id is the reply.
HostModal {
    id: root
    // {id, name} per other floor.
    property var floors: []

    size: PageLayout.Small
    title: Texts.hs("Move to floor")

    property TextButton cancelButton: TextButton {
        text: Texts.hs("Cancel")
        onClicked: root.reply.reject()
    }
    footerItems: [cancelButton]

    body: ColumnLayout {
        spacing: 4
        Item { implicitHeight: 4 }
        Repeater {
            model: root.floors
            PlainItemDelegate {
                id: choice
                required property var modelData
                objectName: "floor-" + modelData.id
                Layout.fillWidth: true
                // List entries take no focus of their own; here Tab must reach them.
                focusPolicy: Qt.StrongFocus
                leftPadding: 24
                text: modelData.name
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
