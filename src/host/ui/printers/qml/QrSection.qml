import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Host
import Ostrel.Printers

// The QR codes: the guests' Wi-Fi sign, the address the cards open and one card per table.
Column {
    id: root
    property QrSectionModel model: QrSectionModel {}
    readonly property bool editable: model.loaded && model.canManage

    spacing: 24
    NoticeBox {
        objectName: "loadError"
        visible: root.model.loadError !== ""
        width: parent.width
        tone: Theme.error
        icon: "error_outline"
        text: Texts.hs("The guest Wi-Fi could not be read: {error}", {error: root.model.loadError})
    }
    HostSection {
        width: parent.width
        title: Texts.hs("Guest Wi-Fi")
        subtitle: Texts.hs("Print the Wi-Fi sign once and put it where guests see it. A new Wi-Fi password means reprinting only the sign.")
        ColumnLayout {
            spacing: 16
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                FormField {
                    id: wifiName
                    objectName: "wifiName"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    label: Texts.hs("Wi-Fi name for guests")
                    text: root.model.wifiName
                    enabled: root.editable
                }
                FormField {
                    id: wifiPassword
                    objectName: "wifiPassword"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.alignment: Qt.AlignTop
                    label: Texts.hs("Wi-Fi password")
                    help: Texts.hs("Leave empty for an open network")
                    text: root.model.wifiPassword
                    enabled: root.editable
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Item { Layout.fillWidth: true }
                OutlinedButton {
                    objectName: "saveSign"
                    text: Texts.hs("Save sign as picture")
                    iconName: "image"
                    enabled: root.model.loaded
                    onClicked: root.model.saveSign(root, wifiName.text, wifiPassword.text)
                }
                OutlinedButton {
                    objectName: "printSign"
                    text: Texts.hs("Print Wi-Fi sign")
                    iconName: "print"
                    enabled: root.model.loaded && !root.model.printing.busy
                    onClicked: root.model.printSign(root, wifiName.text, wifiPassword.text)
                }
                FilledButton {
                    objectName: "saveWifi"
                    text: Texts.hs("Save")
                    enabled: root.editable
                    onClicked: root.model.save(root, wifiName.text, wifiPassword.text)
                }
            }
        }
    }
    AddressSection {
        objectName: "addressSection"
        width: parent.width
        cardAddress: root.model.cardAddress
        addresses: root.model.addresses
        port: root.model.port
        reserved: root.model.reserved
        moved: root.model.moved
        details: root.model.details
        canChoose: root.editable
        canMarkReserved: root.editable
        onChosen: address => root.model.chooseAddress(root, address)
        onMarkReserved: root.model.markReserved(root)
        onOpenRouter: gateway => root.model.openRouter(gateway)
    }
    HostSection {
        width: parent.width
        title: Texts.hs("Table cards")
        subtitle: Texts.hs("The codes never change unless you press New QR code, so cards are printed once. They need reprinting only if this computer's address changes.")
        trailing: Row {
            spacing: 8
            OutlinedButton {
                objectName: "savePictures"
                text: Texts.hs("Save all as pictures")
                iconName: "image"
                enabled: root.model.tables.length > 0 && !root.model.opensOnlyHere
                onClicked: root.model.saveCards(root, -1)
            }
            FilledButton {
                objectName: "printAll"
                text: Texts.hs("Print all cards")
                iconName: "print"
                enabled: root.model.tables.length > 0 && !root.model.opensOnlyHere && !root.model.printing.busy
                onClicked: root.model.printCards(root, -1)
            }
        }
        Column {
            NoticeBox {
                objectName: "noNetworkNotice"
                visible: root.model.opensOnlyHere
                width: parent.width
                tone: Theme.error
                icon: "wifi_off"
                text: Texts.hs("This computer has no network address yet, so phones could not open these cards. Connect it to the restaurant's network first.")
            }
            Repeater {
                model: root.model.tables
                delegate: RowLayout {
                    id: row
                    required property var modelData
                    objectName: "table-" + modelData.id
                    width: parent ? parent.width : 0
                    spacing: 12
                    Icon {
                        name: "qr_code_2"
                        size: 28
                        color: Theme.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: 8
                        Layout.bottomMargin: 8
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.bodyLarge
                            font.weight: Font.DemiBold
                            color: Theme.onSurface
                        }
                        TextEdit {
                            objectName: "link"
                            visible: row.modelData.link !== ""
                            Layout.fillWidth: true
                            text: row.modelData.link
                            textFormat: TextEdit.PlainText
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.WrapAnywhere
                            font.pixelSize: Theme.bodySmall
                            color: Theme.muted
                            selectionColor: Theme.primary
                            selectedTextColor: Theme.onPrimary
                        }
                    }
                    KitIconButton {
                        objectName: "printCard"
                        iconName: "print"
                        tip: Texts.hs("Print card")
                        enabled: !root.model.opensOnlyHere && !root.model.printing.busy
                        onClicked: root.model.printCards(root, row.modelData.id)
                        StillArea {
                            key: "cards-" + row.modelData.id
                            shows: row.modelData.title
                        }
                    }
                    KitIconButton {
                        objectName: "renew"
                        iconName: "autorenew"
                        tip: Texts.hs("New QR code")
                        enabled: root.model.canManage
                        onClicked: root.model.renew(root, row.modelData.id)
                        StillArea {
                            key: "renew-" + row.modelData.id
                            shows: row.modelData.title
                        }
                    }
                }
            }
        }
    }
}
