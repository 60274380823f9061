import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// The menu's option groups with their rules and options; a card opens the group editor.
HostTabBody {
    id: root
    required property MenuPageModel page
    scroll: true
    description: Texts.hs("Reusable choices like \"Size\" or \"Extras\". Attach them to items in the item editor.")
    actions: [
        FilledButton {
            objectName: "addGroup"
            iconName: "add"
            text: Texts.hs("Add group")
            onClicked: root.page.editGroup(root, 0)
        }
    ]
    body: Column {
        spacing: 12
        Repeater {
            model: root.page.groups
            ItemDelegate {
                id: card
                required property var modelData
                objectName: "group-" + modelData.id
                width: parent ? parent.width : 0
                padding: 16
                onClicked: root.page.editGroup(root, modelData.id)
                background: Rectangle {
                    radius: 12
                    color: card.hovered ? Theme.faint : Theme.card
                    border.color: Theme.outlineVariant
                }
                contentItem: RowLayout {
                    spacing: 12
                    Column {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            textFormat: Text.PlainText
                            width: parent.width
                            text: card.modelData.name
                            elide: Text.ElideRight
                            font.pixelSize: Theme.bodyLarge
                            font.weight: Font.Medium
                            color: Theme.onSurface
                        }
                        MutedText {
                            width: parent.width
                            wrapMode: Text.Wrap
                            text: card.modelData.line
                        }
                    }
                    KitIconButton {
                        iconName: "edit"
                        tip: Texts.hs("Edit")
                        onClicked: root.page.editGroup(root, card.modelData.id)
                    }
                }
            }
        }
    }
}
