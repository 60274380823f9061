import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Orders

// One open order: its table, wait, lines and the steps that move it on. The full card lists
// prices and the total; the lane card of the board is compact.
Rectangle {
    id: root
    required property string orderId
    property bool showTable: true
    property bool lane: false
    // The open orders it reads the order from; none: the host's.
    property QtObject book: null
    readonly property color tone: Theme.lineStatusColor(card.status)
    implicitWidth: 400
    implicitHeight: body.implicitHeight + 32
    radius: 12
    color: Theme.card
    border.width: !lane && card.status === "pending" ? 3 : 1
    border.color: lane ? Theme.outlineVariant : Theme.statusMark(tone)

    OrderCardModel {
        id: card
        orderId: root.orderId
        book: root.book
    }

    StillArea {
        key: root.orderId
        shows: card.status
    }

    component Wait: Item {
        implicitWidth: card.hasWait ? timer.implicitWidth : ago.implicitWidth
        implicitHeight: card.hasWait ? timer.implicitHeight : ago.implicitHeight
        WaitTimer {
            id: timer
            visible: card.hasWait
            since: card.waitSince
            soonSeconds: card.soonSeconds
            lateSeconds: card.lateSeconds
        }
        MutedText {
            id: ago
            visible: !card.hasWait
            text: card.ago
        }
    }

    component PrintButton: KitIconButton {
        visible: card.canPrint
        iconName: "print"
        tip: Texts.hs("Print kitchen ticket")
        enabled: !card.printing.busy
        onClicked: card.print()
    }

    component Lines: Column {
        property bool prices: true
        spacing: 2
        Repeater {
            model: card.lineList
            OrderLineRow {
                required property var entry
                width: parent.width
                line: entry
                prices: parent.prices
                onChosen: (value, seen) => card.lineAction(root, entry.id, value, seen)
            }
        }
    }

    component Note: Label {
        textFormat: Text.PlainText
        visible: text !== ""
        text: card.note
        font.pixelSize: Theme.bodyMedium
        color: Theme.onSurface
        wrapMode: Text.Wrap
    }

    // Only the body shown is made: a board makes many cards, each in one of the two forms.
    Loader {
        id: body
        x: 16
        y: 16
        width: root.width - 32
        sourceComponent: root.lane ? laneCard : fullCard
    }

    Component {
        id: fullCard
        ColumnLayout {
            spacing: 8
            RowLayout {
                id: heading
                Layout.fillWidth: true
                spacing: 8
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Label {
                        objectName: "cardTable"
                        textFormat: Text.PlainText
                        visible: root.showTable
                        // A long name is cut short, so the status keeps its place in the card. The
                        // card's width, known from the start: a row lays out later, and a name
                        // without width would drop out of the row until then.
                        width: Math.min(implicitWidth, Math.max(0, body.width - pill.width - heading.spacing))
                        text: card.tableText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: Theme.titleLarge
                        font.weight: Font.Bold
                        color: Theme.onSurface
                    }
                    Wait {}
                    Row {
                        visible: card.guestText !== ""
                        spacing: 4
                        Icon { name: "smartphone"; size: 16; color: Theme.muted }
                        MutedText { text: card.guestText }
                    }
                    Icon {
                        visible: card.fromStaff
                        name: "person"
                        size: 18
                        color: Theme.muted
                    }
                }
                StatusPill {
                    id: pill
                    objectName: "cardStatus"
                    Layout.alignment: Qt.AlignTop
                    label: card.statusLabel
                    tone: root.tone
                    dense: true
                }
            }
            NoticeBox {
                visible: card.giftNotice !== ""
                Layout.fillWidth: true
                icon: "redeem"
                text: card.giftNotice
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.outlineVariant
            }
            Lines {
                Layout.fillWidth: true
            }
            Note {
                Layout.fillWidth: true
            }
            Label {
                textFormat: Text.PlainText
                visible: card.rejectReason !== ""
                Layout.fillWidth: true
                text: card.rejectReason
                font.pixelSize: Theme.bodyMedium
                color: Theme.error
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    textFormat: Text.PlainText
                    Layout.alignment: Qt.AlignVCenter
                    text: card.totalText
                    font.pixelSize: Theme.titleMedium
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                }
                // Against the right edge while the buttons fit on one row, in the order Tab takes
                // them: the print button, then the steps, the last at the end.
                Flow {
                    id: stepFlow
                    Layout.fillWidth: true
                    spacing: 8
                    readonly property real needed: {
                        let sum = 0
                        for (let i = 0; i < children.length; ++i) {
                            const child = children[i]
                            if (child !== pushRight && child.visible && child.width > 0)
                                sum += child.width + spacing
                        }
                        return sum
                    }
                    Item {
                        id: pushRight
                        width: Math.max(0, Math.floor(stepFlow.width - stepFlow.needed))
                        height: 1
                        visible: width > 0
                    }
                    PrintButton {}
                    Repeater {
                        model: card.steps
                        StepButton {
                            required property var modelData
                            text: modelData.text
                            outlined: modelData.outlined
                            enabled: !card.stepping
                            onClicked: card.step(root, modelData.target)
                        }
                    }
                }
            }
        }
    }

    Component {
        id: laneCard
        ColumnLayout {
            id: laneBody
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    textFormat: Text.PlainText
                    // Room kept for the wait and the print button.
                    Layout.maximumWidth: Math.max(0, laneBody.width - 160)
                    text: card.tableText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Theme.titleMedium
                    font.weight: Font.Bold
                    color: Theme.onSurface
                }
                Wait {}
                Item { Layout.fillWidth: true }
                PrintButton {}
            }
            MutedText {
                visible: card.guestText !== ""
                Layout.fillWidth: true
                text: card.guestText
            }
            Row {
                visible: card.giftFrom !== ""
                spacing: 6
                Icon { name: "redeem"; size: 16; color: Theme.primary }
                MutedText { text: card.giftFrom }
            }
            Lines {
                Layout.fillWidth: true
                prices: false
            }
            Note {
                Layout.fillWidth: true
            }
            RowLayout {
                visible: card.steps.length > 0
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: card.steps
                    StepButton {
                        required property var modelData
                        required property int index
                        Layout.fillWidth: index === card.steps.length - 1
                        text: modelData.text
                        outlined: modelData.outlined
                        enabled: !card.stepping
                        onClicked: card.step(root, modelData.target)
                    }
                }
            }
        }
    }
}
