import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// An option group: its name, how many options guests choose, and the options with their prices.
HostModal {
    id: root
    property GroupEditorModel model
    readonly property bool busy: model !== null && model.busy.busy

    size: PageLayout.Medium
    title: model && model.isNew ? Texts.hs("New option group") : Texts.hs("Edit option group")

    Connections {
        target: root.model
        function onDone() { DialogChecks.popIfCurrent(root, true) }
    }

    actions: [
        KitIconButton {
            objectName: "delete"
            visible: root.model !== null && !root.model.isNew
            enabled: !root.busy
            iconName: "delete_outline"
            tip: Texts.hs("Delete")
            onClicked: root.model.remove(root.contentItem)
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
            enabled: !root.busy
            onClicked: root.model.save(root.contentItem)
        }
    ]
    body: EditorPage {
        LTextFields {
            objectName: "name"
            Layout.fillWidth: true
            fieldWord: Texts.hs("Group name")
            languages: root.model ? root.model.languages : []
            value: root.model ? root.model.name : ({})
            required: true
            checking: root.checking
            onEdited: v => root.model.setName(v)
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            NumberField {
                objectName: "min"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: Texts.hs("Guests must choose at least")
                hint: Texts.hs("0 = optional")
                // Read once: an emptied field stays empty while it counts as 0.
                Component.onCompleted: field.text = root.model ? String(root.model.min) : ""
                pattern: "[0-9]"
                onTyped: t => root.model.setMinText(t)
            }
            NumberField {
                objectName: "max"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: Texts.hs("At most")
                hint: Texts.hs("1 = pick one")
                Component.onCompleted: field.text = root.model ? String(root.model.max) : ""
                pattern: "[0-9]"
                onTyped: t => root.model.setMaxText(t)
            }
        }
        Heading { text: Texts.hs("Options") }
        Repeater {
            model: root.model ? root.model.keys : []
            HostCard {
                id: option
                required property int modelData
                Layout.fillWidth: true
                implicitHeight: optionRow.implicitHeight + 24
                RowLayout {
                    id: optionRow
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 12
                    LTextFields {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        fieldWord: Texts.hs("Option")
                        languages: root.model ? root.model.languages : []
                        value: root.model ? root.model.draftName(option.modelData) : ({})
                        required: true
                        checking: root.checking
                        onEdited: v => root.model.setDraftName(option.modelData, v)
                    }
                    NumberField {
                        Layout.preferredWidth: 160
                        Layout.alignment: Qt.AlignTop
                        label: Texts.hs("Extra price")
                        suffix: root.model ? root.model.currencySymbol : ""
                        start: root.model ? root.model.draftPrice(option.modelData) : ""
                        pattern: root.model ? root.model.allowedCharacters : "[0-9]"
                        decimals: true
                        onTyped: t => root.model.setDraftPrice(option.modelData, t)
                    }
                    KitIconButton {
                        Layout.alignment: Qt.AlignTop
                        iconName: "close"
                        tip: Texts.hs("Remove")
                        onClicked: root.model.removeOption(option.modelData)
                    }
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            TextButton {
                objectName: "addOption"
                text: Texts.hs("Add option")
                onClicked: root.model.addOption()
            }
            TextButton {
                objectName: "addDishes"
                text: Texts.hs("Add dishes as options")
                onClicked: root.model.addDishes(root.contentItem)
            }
        }
    }
}
