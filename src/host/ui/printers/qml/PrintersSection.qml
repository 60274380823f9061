import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Printers

// The network receipt printers, when kitchen tickets print and in which language; every change
// is stored at once. Nothing can change before the stored settings have been read.
HostSection {
    id: root
    property PrintersSectionModel model: PrintersSectionModel {}
    readonly property bool editable: model.loaded && model.canManage
    title: Texts.hs("Printers")

    ColumnLayout {
        spacing: 16
        MutedText {
            Layout.fillWidth: true
            text: Texts.hs("Kitchen and bar tickets and bills print on network receipt printers (ESC/POS, port 9100).")
        }
        NoticeBox {
            objectName: "loadError"
            visible: root.model.error !== ""
            Layout.fillWidth: true
            tone: Theme.error
            icon: "error_outline"
            text: Texts.hs("The printer settings could not be read: {error}", {error: root.model.error})
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: Texts.hs("Print kitchen tickets")
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodyLarge
                color: Theme.onSurface
            }
            // As wide as its longest choice, so the chosen one always shows whole.
            ControlFrame {
                id: triggerFrame
                Layout.preferredWidth: Math.max(300, implicitWidth)
                PlainComboBox {
                    objectName: "trigger"
                    flat: true
                    fitsWidestChoice: true
                    enabled: root.editable
                    model: [Texts.hs("When staff accept the order"), Texts.hs("As soon as the order arrives"),
                        Texts.hs("Only when staff press Print")]
                    currentIndex: root.model.trigger
                    onActivated: index => root.model.setTrigger(root, index)
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 16
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: Texts.hs("Language on tickets and bills")
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodyLarge
                color: Theme.onSurface
            }
            StaffLanguageDropdown {
                objectName: "language"
                Layout.preferredWidth: triggerFrame.Layout.preferredWidth
                code: root.model.language
                editable: root.editable
                onChosen: code => root.model.setLanguage(root, code)
            }
        }
        HostCard {
            visible: root.model.loaded && root.model.printerRows.count === 0
            Layout.fillWidth: true
            implicitHeight: empty.implicitHeight + 32
            RowLayout {
                id: empty
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16
                Icon {
                    name: "print_disabled"
                    size: 28
                    color: Theme.muted
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Texts.hs("No printers yet")
                        font.pixelSize: Theme.titleMedium
                        font.weight: Font.DemiBold
                        color: Theme.onSurface
                    }
                    MutedText {
                        Layout.fillWidth: true
                        text: Texts.hs("Add each printer by its IP address. Most printers print it on a self-test page when you hold the feed button while switching them on.")
                    }
                }
            }
        }
        Repeater {
            model: root.model.printerRows
            delegate: HostCard {
                id: card
                required property var entry
                objectName: "printer-" + entry.id
                Layout.fillWidth: true
                implicitHeight: line.implicitHeight + 24
                StillArea {
                    key: "printer-" + card.entry.id
                    shows: JSON.stringify(card.entry)
                }
                RowLayout {
                    id: line
                    x: 16
                    y: 12
                    width: parent.width - 24
                    spacing: 12
                    Icon {
                        name: "print"
                        size: 24
                        color: Theme.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: card.entry.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.bodyLarge
                            font.weight: Font.DemiBold
                            color: Theme.onSurface
                        }
                        MutedText {
                            objectName: "line"
                            Layout.fillWidth: true
                            text: card.entry.line
                            textFormat: Text.PlainText
                        }
                    }
                    TextButton {
                        objectName: "testPrint"
                        text: Texts.hs("Test print")
                        enabled: !root.model.testPrinting.busy
                        onClicked: root.model.testPrint(root, card.entry.id)
                    }
                    KitIconButton {
                        objectName: "edit"
                        iconName: "edit"
                        tip: Texts.hs("Edit")
                        enabled: root.editable
                        onClicked: root.model.edit(root, card.entry.id)
                    }
                    KitIconButton {
                        objectName: "remove"
                        iconName: "delete_outline"
                        tip: Texts.hs("Remove")
                        enabled: root.editable
                        onClicked: root.model.remove(root, card.entry.id)
                    }
                }
            }
        }
        OutlinedButton {
            objectName: "addPrinter"
            text: Texts.hs("Add printer")
            iconName: "add"
            enabled: root.editable
            onClicked: root.model.edit(root, "")
        }
    }
}
