import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// A category's name in the menu languages, whether guests see it and its weekly hours.
HostModal {
    id: root
    property CategoryDialogModel model
    readonly property bool busy: model !== null && model.busy.busy

    size: PageLayout.Small
    title: model && model.isNew ? Texts.hs("New category") : Texts.hs("Edit category")

    Connections {
        target: root.model
        function onDone() { DialogChecks.popIfCurrent(root, true) }
    }

    actions: [
        KitIconButton {
            objectName: "delete"
            visible: root.model !== null && !root.model.isNew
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
            onClicked: { names.open = names.check !== "" || names.open; root.model.save() }
        }
    ]
    body: Control {
        padding: 24
        contentItem: ColumnLayout {
            id: form
            spacing: 12
            LTextFields {
                id: names
                objectName: "name"
                Layout.fillWidth: true
                fieldWord: Texts.hs("Name")
                languages: root.model ? root.model.languages : []
                value: root.model ? root.model.name : ({})
                required: true
                checking: root.checking
                onEdited: v => root.model.setName(v)
            }
            SwitchField {
                objectName: "visible"
                Layout.fillWidth: true
                label: Texts.hs("Show on menu")
                value: root.model ? root.model.visible : true
                onToggledTo: v => root.model.visible = v
            }
            SwitchField {
                objectName: "scheduled"
                Layout.fillWidth: true
                label: Texts.hs("Only at certain times")
                value: root.model ? root.model.scheduled : false
                onToggledTo: v => root.model.scheduled = v
            }
            MutedText {
                Layout.fillWidth: true
                Layout.leftMargin: 8
                Layout.topMargin: -12
                small: true
                text: Texts.hs("e.g. breakfast 08:00–11:00")
            }
            RowLayout {
                visible: root.model !== null && root.model.scheduled
                Layout.fillWidth: true
                spacing: 12
                TimeField {
                    objectName: "from"
                    Layout.fillWidth: true
                    label: Texts.hs("From")
                    minutes: root.model ? root.model.from : 0
                    onPicked: m => root.model.from = m
                }
                TimeField {
                    objectName: "to"
                    Layout.fillWidth: true
                    label: Texts.hs("To")
                    minutes: root.model ? root.model.to : 0
                    onPicked: m => root.model.to = m
                }
            }
            WeekdayChips {
                visible: root.model !== null && root.model.scheduled
                Layout.fillWidth: true
                days: root.model ? root.model.days : []
                onToggled: (day, on) => root.model.toggleDay(day, on)
            }
        }
    }
}
