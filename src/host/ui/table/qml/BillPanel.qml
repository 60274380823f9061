import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Bill
import Ostrel.Table

// The bill of the table's open visit and what settles it; `tableClosed` once the table is closed.
Rectangle {
    id: root
    property var tableId: 0
    signal tableClosed()
    color: Theme.card

    BillPanelModel {
        id: bill
        tableId: root.tableId
        onTableClosed: root.tableClosed()
    }

    component Heading: Label {
        textFormat: Text.PlainText
        font.pixelSize: Theme.titleMedium
        font.weight: Font.DemiBold
        color: Theme.onSurface
    }

    ScrollView {
        id: scroll
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: actions.top
        anchors.bottomMargin: 12
        contentWidth: availableWidth
        ColumnLayout {
            x: 20
            width: scroll.availableWidth - 40
            spacing: 4
            Item { implicitHeight: 16 }
            Heading {
                text: Texts.hs("Bill")
                font.pixelSize: Theme.titleLarge
            }
            KeyValueRow {
                Layout.fillWidth: true
                label: Texts.hs("Ordered items")
                value: bill.itemsText
            }
            KeyValueRow {
                visible: bill.discountLabel !== ""
                Layout.fillWidth: true
                label: bill.discountLabel
                value: bill.discountText
            }
            KeyValueRow {
                visible: bill.tipText !== ""
                Layout.fillWidth: true
                label: Texts.hs("Tip")
                value: bill.tipText
            }
            TextButton {
                objectName: "removeTip"
                visible: bill.canRemoveTip
                Layout.alignment: Qt.AlignRight
                text: Texts.hs("Remove tip")
                onClicked: bill.removeTip(root)
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                Layout.preferredHeight: 1
                color: Theme.outlineVariant
            }
            KeyValueRow {
                Layout.fillWidth: true
                label: Texts.hs("Total")
                value: bill.totalText
                emphasis: true
            }
            KeyValueRow {
                Layout.fillWidth: true
                label: Texts.hs("Paid")
                value: bill.paidText
            }
            KeyValueRow {
                Layout.fillWidth: true
                label: Texts.hs("Remaining")
                value: bill.remainingText
                emphasis: true
                valueColor: bill.nothingRemains ? Theme.statusText(Theme.success) : Theme.error
            }
            Label {
                textFormat: Text.PlainText
                visible: bill.overpaidText !== ""
                text: bill.overpaidText
                font.pixelSize: Theme.bodyMedium
                color: Theme.error
            }
            PaymentList {
                visible: bill.visitOpen && model !== null && !model.empty
                Layout.fillWidth: true
                Layout.topMargin: 8
                model: bill.payments
            }
            Heading {
                visible: bill.shares.length > 0
                Layout.topMargin: 12
                text: Texts.hs("Split by guest")
            }
            Repeater {
                model: bill.shares
                KeyValueRow {
                    required property var modelData
                    Layout.fillWidth: true
                    label: modelData.label
                    value: modelData.amount
                    muted: true
                }
            }
            Row {
                visible: bill.paidInFull
                Layout.topMargin: 12
                spacing: 8
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "check_circle"
                    color: Theme.statusText(Theme.success)
                }
                Label {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: Texts.hs("Paid in full")
                    font.pixelSize: Theme.titleMedium
                    font.weight: Font.DemiBold
                    color: Theme.statusText(Theme.success)
                }
            }
            Item { implicitHeight: 12 }
        }
    }

    // The actions stand at the foot of the panel, where a longer bill does not move them.
    Rectangle {
        visible: scroll.contentHeight > scroll.height
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: scroll.bottom
        height: 1
        color: Theme.outlineVariant
    }
    ColumnLayout {
        id: actions
        objectName: "billActions"
        x: 20
        width: parent.width - 40
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        spacing: 4
        FilledButton {
            objectName: bill.nothingRemains ? "close" : "recordPayment"
            Layout.fillWidth: true
            iconName: bill.nothingRemains ? "check" : "payments"
            text: bill.nothingRemains ? Texts.hs("Close table") : Texts.hs("Record payment")
            enabled: !bill.closing.busy
            onClicked: bill.nothingRemains ? bill.close(root) : bill.takePayment(root)
        }
        TextButton {
            objectName: "printBill"
            visible: bill.canPrint
            Layout.fillWidth: true
            text: Texts.hs("Print bill")
            enabled: !bill.printing.busy
            onClicked: bill.printBill(root)
        }
        TextButton {
            objectName: "giveDiscount"
            visible: bill.canDiscount
            Layout.fillWidth: true
            text: Texts.hs("Give a discount")
            onClicked: bill.giveDiscount(root)
        }
        // Its room is kept while nothing remains, so that the first order moves no button.
        Item {
            Layout.fillWidth: true
            implicitHeight: closeUnpaid.implicitHeight
            TextButton {
                id: closeUnpaid
                objectName: "closeUnpaid"
                visible: !bill.nothingRemains
                width: parent.width
                text: Texts.hs("Close table")
                enabled: !bill.closing.busy
                onClicked: bill.close(root)
            }
        }
    }
}
