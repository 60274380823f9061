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
            PlainCheckDelegate {
                id: row
                required property var modelData
                objectName: "table-" + modelData.id
                Layout.fillWidth: true
                leftPadding: 24
                rightPadding: 16
                // With a text the style puts the check box at the row's end, not over the name.
                text: modelData.title
                checked: root.chosen.indexOf(modelData.id) >= 0
                onToggled: root.toggle(modelData.id, checked)
                contentItem: Column {
                    readonly property real textWidth: row.availableWidth - row.indicator.width - row.spacing
                    spacing: 2
                    Label {
                        textFormat: Text.PlainText
                        width: parent.textWidth
                        text: row.modelData.title
                        elide: Text.ElideRight
                        font.pixelSize: Theme.bodyLarge
                        color: Theme.onSurface
                    }
                    MutedText {
                        width: parent.textWidth
                        small: true
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: row.modelData.subtitle
                    }
                }
            }
        }
        Item { implicitHeight: 8 }
    }
}
