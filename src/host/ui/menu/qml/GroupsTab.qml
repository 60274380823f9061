import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// The menu's option groups with their rules and options; a card opens the group editor.
HostTabBody {
    id: root
    required property MenuPageModel page
    description: Texts.hs("Reusable choices like \"Size\" or \"Extras\". Attach them to items in the item editor.")
    actions: [
        FilledButton {
            objectName: "addGroup"
            iconName: "add"
            text: Texts.hs("Add group")
            onClicked: root.page.editGroup(root, 0)
        }
    ]
    body: ListView {
        id: list
        clip: true
        reuseItems: true
        spacing: 12
        model: root.page.groups
        ScrollBar.vertical: ScrollBar {}
        footer: Item { height: 32 }
        delegate: ItemDelegate {
            id: card
            required property var key
            required property string name
            required property string line
            objectName: "group-" + key
            width: list.width
            padding: 16
            onClicked: root.page.editGroup(root, key)
            StillArea {
                key: "group-" + card.key
                shows: card.name + card.line
            }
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
                        text: card.name
                        elide: Text.ElideRight
                        font.pixelSize: Theme.bodyLarge
                        font.weight: Font.Medium
                        color: Theme.onSurface
                    }
                    MutedText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: card.line
                    }
                }
                KitIconButton {
                    iconName: "edit"
                    tip: Texts.hs("Edit")
                    onClicked: root.page.editGroup(root, card.key)
                }
            }
        }
    }
}
