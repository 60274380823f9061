import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Host
import Ostrel.Printers

// A printer's address, paper and what it prints; Save and the test print wait for a name, an
// address and a port from 1 to 65535.
HostModal {
    id: root
    property PrinterDraft draft

    size: PageLayout.Small
    title: draft && !draft.isNew ? Texts.hs("Edit printer") : Texts.hs("Add printer")

    actions: [
        OutlinedButton {
            objectName: "dialogTestPrint"
            text: Texts.hs("Test print")
            iconName: "print"
            enabled: root.draft !== null && root.draft.valid && !root.draft.testPrinting.busy
            onClicked: root.draft.testPrint(root.contentItem)
        }
    ]
    footerItems: [
        TextButton {
            text: Texts.hs("Cancel")
            onClicked: root.reply.reject()
        },
        FilledButton {
            objectName: "save"
            text: Texts.hs("Save")
            enabled: root.draft !== null && root.draft.valid
            onClicked: DialogChecks.popIfCurrent(root, true)
        }
    ]
    body: Control {
        padding: 24
        contentItem: ColumnLayout {
            id: form
            spacing: 16
            FormField {
                objectName: "name"
                Layout.fillWidth: true
                label: Texts.hs("Name")
                text: root.draft ? root.draft.name : ""
                field.placeholderText: Texts.hs("Kitchen, Bar, Counter…")
                // Popups do not take the page's dark theme for their text fields.
                field.color: Theme.onSurface
                onEdited: text => root.draft.name = text
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                FormField {
                    objectName: "address"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    label: Texts.hs("IP address")
                    text: root.draft ? root.draft.address : ""
                    field.placeholderText: "192.168.1.100"
                    field.color: Theme.onSurface
                    onEdited: text => root.draft.address = text
                }
                FormField {
                    objectName: "port"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: Texts.hs("Port")
                    digits: true
                    field.color: Theme.onSurface
                    field.validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                    text: root.draft ? root.draft.port : ""
                    onEdited: text => root.draft.port = text
                }
            }
            Label {
                textFormat: Text.PlainText
                text: Texts.hs("Paper width")
                font.pixelSize: Theme.labelLarge
                font.weight: Font.Medium
                color: Theme.onSurface
            }
            Row {
                spacing: 8
                Repeater {
                    model: [80, 58]
                    delegate: KitChip {
                        required property int modelData
                        objectName: "paper" + modelData
                        text: modelData + " mm"
                        selected: root.draft !== null && root.draft.paper === modelData
                        onClicked: root.draft.paper = modelData
                    }
                }
            }
            SwitchField {
                objectName: "kitchen"
                Layout.fillWidth: true
                label: Texts.hs("Kitchen and bar tickets")
                value: root.draft ? root.draft.kitchen : true
                onToggledTo: v => root.draft.kitchen = v
            }
            Label {
                textFormat: Text.PlainText
                visible: chips.visible
                text: Texts.hs("Menu categories printed here")
                font.pixelSize: Theme.labelLarge
                font.weight: Font.Medium
                color: Theme.muted
            }
            Flow {
                id: chips
                visible: root.draft !== null && root.draft.kitchen && root.draft.categories.length > 0
                Layout.fillWidth: true
                spacing: 8
                KitChip {
                    objectName: "allCategories"
                    text: Texts.hs("All")
                    selected: root.draft !== null && root.draft.allCategories
                    onClicked: root.draft.chooseAll()
                }
                Repeater {
                    model: root.draft ? root.draft.categories : []
                    delegate: KitChip {
                        required property var modelData
                        objectName: "category-" + modelData.id
                        text: modelData.name
                        selected: modelData.selected
                        onClicked: root.draft.toggleCategory(modelData.id)
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                SwitchField {
                    objectName: "bills"
                    Layout.fillWidth: true
                    label: Texts.hs("Bills")
                    value: root.draft ? root.draft.bills : false
                    onToggledTo: v => root.draft.bills = v
                }
                MutedText {
                    Layout.fillWidth: true
                    Layout.leftMargin: 72
                    small: true
                    text: Texts.hs("Staff print the bill from the table screen.")
                }
            }
        }
    }
}
