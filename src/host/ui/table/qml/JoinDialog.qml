import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// The tables to join into this one, in the order they were ticked.
HostModal {
    id: root
    // {id, title, subtitle} per table that may be joined.
    property var candidates: []
    property var chosen: []

    size: PageLayout.Small
    title: Texts.hs("Join tables")

    function toggle(id, on) {
        const rest = chosen.filter(c => c !== id)
        chosen = on ? rest.concat([id]) : rest
    }

    property TextButton cancelButton: TextButton {
        text: Texts.hs("Cancel")
        onClicked: root.reply.reject()
    }
    property FilledButton joinButton: FilledButton {
        objectName: "join"
        text: Texts.hs("Join")
        enabled: root.chosen.length > 0
        onClicked: DialogChecks.popIfCurrent(root, root.chosen)
    }
    footerItems: [cancelButton, joinButton]

    body: ColumnLayout {
        spacing: 4
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            text: Texts.hs("Their orders and payments move to this table's bill. Guests at any of the tables order on one bill.")
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMedium
            color: Theme.onSurface
        }
        Repeater {
            model: root.candidates
            CheckDelegate {
                id: row
                required property var modelData
                objectName: "table-" + modelData.id
                Layout.fillWidth: true
                leftPadding: 24
                rightPadding: 16
                checked: root.chosen.indexOf(modelData.id) >= 0
                onToggled: root.toggle(modelData.id, checked)
                contentItem: Column {
                    spacing: 2
                    Label {
                        textFormat: Text.PlainText
                        text: row.modelData.title
                        font.pixelSize: Theme.bodyLarge
                        color: Theme.onSurface
                    }
                    MutedText {
                        small: true
                        text: row.modelData.subtitle
                    }
                }
            }
        }
        Item { implicitHeight: 8 }
    }
}
