import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// Every stored promotion by status, with its switch; a card opens the promotion editor.
HostTabBody {
    id: root
    readonly property PromotionsTabModel promotions: PromotionsTabModel {}
    scroll: root.promotions.cards.length > 0
    description: Texts.hs("Flash sales, happy hours and discounts. Guests see the new price and when it ends.")
    actions: [
        OutlinedButton {
            objectName: "newPromotion"
            iconName: "add"
            text: Texts.hs("New promotion")
            onClicked: root.promotions.edit(root, "")
        },
        FilledButton {
            objectName: "flashSale"
            iconName: "bolt"
            text: Texts.hs("Flash sale")
            onClicked: root.promotions.flashSale(root)
        }
    ]
    body: Item {
        implicitHeight: root.promotions.cards.length > 0 ? list.implicitHeight : 360
        // The hint stands under the notice: a wrapped message inside it would size itself by its own width.
        Column {
            visible: root.promotions.cards.length === 0
            anchors.centerIn: parent
            width: Math.min(parent.width, 520)
            spacing: 0
            EmptyState {
                width: parent.width
                icon: "local_offer"
                title: Texts.hs("No promotions yet")
            }
            MutedText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Texts.hs("Start a flash sale to sell more of a dish right now, or set up a happy hour.")
            }
        }
        // Nothing moves under a resting pointer: the list re-sorts once it leaves.
        PointerOver {
            id: pointer
            anchors.fill: list
        }
        Binding {
            target: root.promotions
            property: "held"
            value: pointer.over && root.visible
        }
        Column {
            id: list
            width: parent.width
            spacing: 12
            Repeater {
                model: root.promotions.cards
                ItemDelegate {
                    id: card
                    required property var modelData
                    readonly property bool running: modelData.status === 0
                    readonly property color tone: running ? Theme.primary
                                                : modelData.status === 1 ? Theme.tertiary : Theme.muted
                    objectName: "promotion-" + modelData.id
                    width: list.width
                    padding: 16
                    onClicked: root.promotions.edit(root, modelData.id)
                    StillArea {
                        key: card.modelData.id
                        shows: card.modelData.enabled + " " + card.modelData.status
                    }
                    background: Rectangle {
                        radius: 12
                        color: card.hovered ? Theme.faint : Theme.card
                        border.color: Theme.outlineVariant
                    }
                    contentItem: RowLayout {
                        spacing: 16
                        Icon {
                            name: "local_offer"
                            size: 24
                            color: card.running ? Theme.primary : Theme.muted
                        }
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
                        StatusPill {
                            Layout.maximumWidth: 220
                            label: card.modelData.statusText
                            tone: card.tone
                        }
                        // A change of the list makes its cards anew, so a card's id is the one pressed.
                        SwitchField {
                            objectName: "enabled"
                            value: card.modelData.enabled
                            onToggledTo: on => root.promotions.setEnabled(root, card.modelData.id, on)
                        }
                    }
                }
            }
        }
    }
}
