import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// The address the table cards open: chosen among this computer's addresses, with whether it
// can change and, when it can, how to reserve it in the router.
HostSection {
    id: root
    property string cardAddress
    property var addresses: []
    property int port: 80
    property bool reserved: false
    property var moved: []
    // {gateway, mac, fixed} of the card address, or null.
    property var details: null
    property bool canChoose: false
    property bool canMarkReserved: false
    signal chosen(string address)
    signal markReserved()
    signal openRouter(string gateway)

    readonly property bool isMoved: moved.length === 2
    readonly property bool isFixed: !isMoved && details !== null && details.fixed
    readonly property bool isReserved: !isMoved && !isFixed && reserved
    readonly property string gateway: details !== null ? details.gateway : ""
    readonly property string mac: details !== null ? details.mac : ""

    title: Texts.hs("Address of this computer")
    subtitle: Texts.hs("Every card opens the menu at this address. Keep it from changing and the cards keep working.")

    ColumnLayout {
        spacing: 16
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                textFormat: Text.PlainText
                text: Texts.hs("Address of this computer")
                font.pixelSize: Theme.labelLarge
                font.weight: Font.Medium
                color: Theme.onSurface
            }
            ControlFrame {
                Layout.preferredWidth: 300
                PlainComboBox {
                    objectName: "address"
                    flat: true
                    enabled: root.canChoose
                    model: root.addresses.map(a => a + ":" + root.port)
                    currentIndex: root.addresses.indexOf(root.cardAddress)
                    displayText: currentIndex < 0 ? "" : currentText
                    onActivated: index => root.chosen(root.addresses[index])
                }
            }
        }
        NoticeBox {
            objectName: "movedNotice"
            visible: root.isMoved
            Layout.fillWidth: true
            tone: Theme.error
            icon: "error_outline"
            text: root.isMoved ? Texts.hs("This computer's address changed: the cards open {old}, but it is now {now}, so guests can't open the menu. Reserve {old} for this computer in the router again, or choose {now} above and reprint the cards.", {old: root.moved[0], now: root.moved[1]}) : ""
        }
        NoticeBox {
            objectName: "safeNotice"
            visible: root.isFixed || root.isReserved
            Layout.fillWidth: true
            tone: Theme.success
            icon: "verified"
            text: root.isFixed ? Texts.hs("This address is fixed on this computer, so the cards keep working.")
                : Texts.hs("Reserved in the router, so the cards keep working.")
        }
        ColumnLayout {
            objectName: "guide"
            visible: !root.isMoved && !root.isFixed && !root.isReserved
            Layout.fillWidth: true
            spacing: 12
            NoticeBox {
                Layout.fillWidth: true
                tone: Theme.warning
                icon: "router"
                text: Texts.hs("Reserve this address for this computer in your router, once, so it never changes and the cards never need reprinting.")
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.maximumWidth: 560
                spacing: 0
                KeyValueRow {
                    objectName: "router"
                    visible: root.gateway !== ""
                    Layout.fillWidth: true
                    label: Texts.hs("Router")
                    selectable: true
                    value: root.gateway
                }
                KeyValueRow {
                    objectName: "hardwareAddress"
                    visible: root.mac !== ""
                    Layout.fillWidth: true
                    label: Texts.hs("This computer's hardware address (MAC)")
                    selectable: true
                    value: root.mac
                }
                KeyValueRow {
                    objectName: "addressToKeep"
                    Layout.fillWidth: true
                    label: Texts.hs("Address to keep")
                    selectable: true
                    value: root.cardAddress
                }
            }
            Repeater {
                model: [Texts.hs("1. Open the router's settings and sign in. The password is often on a sticker on the router."),
                    Texts.hs("2. Find address reservation. It may be called DHCP reservation, static lease or fixed IP."),
                    Texts.hs("3. Add this computer's hardware address with the address to keep, and save.")]
                delegate: TextEdit {
                    textFormat: TextEdit.PlainText
                    required property string modelData
                    Layout.fillWidth: true
                    text: modelData
                    readOnly: true
                    selectByMouse: true
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodyMedium
                    color: Theme.onSurface
                    selectionColor: Theme.primary
                    selectedTextColor: Theme.onPrimary
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Item { Layout.fillWidth: true }
                OutlinedButton {
                    objectName: "openRouter"
                    visible: root.gateway !== ""
                    text: Texts.hs("Open the router's settings")
                    iconName: "open_in_new"
                    onClicked: root.openRouter(root.gateway)
                }
                FilledButton {
                    objectName: "markReserved"
                    text: Texts.hs("It is reserved")
                    iconName: "check"
                    enabled: root.canMarkReserved
                    onClicked: root.markReserved()
                }
            }
        }
    }
}
