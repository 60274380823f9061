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
        anchors.fill: parent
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
                valueColor: bill.nothingRemains ? Theme.statusText("#2E7D32") : Theme.error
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
                    color: Theme.statusText("#2E7D32")
                }
                Label {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: Texts.hs("Paid in full")
                    font.pixelSize: Theme.titleMedium
                    font.weight: Font.DemiBold
                    color: Theme.statusText("#2E7D32")
                }
            }
            FilledButton {
                objectName: bill.nothingRemains ? "close" : "recordPayment"
                Layout.fillWidth: true
                Layout.topMargin: 12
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
            TextButton {
                objectName: "closeUnpaid"
                visible: !bill.nothingRemains
                Layout.fillWidth: true
                text: Texts.hs("Close table")
                enabled: !bill.closing.busy
                onClicked: bill.close(root)
            }
            Item { implicitHeight: 16 }
        }
    }
}
