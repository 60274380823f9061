import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// The other floors to send a table to; the chosen floor's id is the reply.
Dialog {
    id: root
    property var floors: []
    property DialogResult reply: DialogResult {}

    title: Texts.hs("Move to floor")
    modal: true
    anchors.centerIn: parent
    width: Math.min(400, parent ? parent.width - 48 : 400)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: reply.reject()
    background: Rectangle { color: Theme.card; radius: 16 }
    header: Label {
        text: root.title
        padding: 24
        bottomPadding: 8
        font.pixelSize: Theme.titleLarge
        font.weight: Font.DemiBold
        color: Theme.onSurface
    }
    contentItem: ColumnLayout {
        spacing: 0
        Repeater {
            model: root.floors
            ItemDelegate {
                required property var modelData
                Layout.fillWidth: true
                text: modelData.name
                onClicked: DialogChecks.popIfCurrent(root, modelData.id)
            }
        }
    }
}
