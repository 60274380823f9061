import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu
import Ostrel.Order

// A promotion: what it takes off and on what ("Discount"), and when it runs ("When"). Both
// pages stay alive, so what is typed on one survives switching tabs.
HostModal {
    id: root
    property PromotionEditorModel model
    readonly property bool busy: model !== null && model.busy.busy

    size: PageLayout.Medium
    title: model && model.isNew ? Texts.hs("New promotion") : Texts.hs("Edit promotion")

    Connections {
        target: root.model
        function onDone() { DialogChecks.popIfCurrent(root, true) }
        function onDiscountAsked() { pages.currentIndex = 0; names.open = true }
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
    tabs: TabBar {
        id: pages
        objectName: "editorTabs"
        leftPadding: 16
        HostTab { objectName: "discountTab"; label: Texts.hs("Discount"); width: implicitWidth }
        HostTab { objectName: "whenTab"; label: Texts.hs("When"); width: implicitWidth }
    }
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
    body: StackLayout {
        currentIndex: pages.currentIndex
        EditorPage {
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
            Heading { text: Texts.hs("How much off") }
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                PercentOrAmount {
                    Layout.alignment: Qt.AlignBottom
                    Layout.bottomMargin: 4
                    percent: root.model ? root.model.byPercent : true
                    onChosen: p => root.model.byPercent = p
                }
                NumberField {
                    objectName: "value"
                    Layout.fillWidth: false
                    Layout.preferredWidth: 200
                    label: root.model && root.model.byPercent ? Texts.hs("Percent") : Texts.hs("Amount")
                    suffix: root.model && root.model.byPercent ? "%" : (root.model ? root.model.currencySymbol : "")
                    start: root.model ? root.model.value : ""
                    pattern: root.model ? root.model.allowedCharacters : "[0-9]"
                    decimals: true
                    onTyped: t => root.model.value = t
                }
                Item { Layout.fillWidth: true }
            }
            Heading { text: Texts.hs("Applies to") }
            SegmentedChoice {
                objectName: "target"
                Layout.fillWidth: true
                options: [{label: Texts.hs("Whole menu")}, {label: Texts.hs("Categories")}, {label: Texts.hs("Dishes")}]
                current: root.model ? root.model.target : 0
                onChosen: i => root.model.target = i
            }
            Flow {
                visible: root.model !== null && root.model.target === 1
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: root.model ? root.model.categories : []
                    KitChip {
                        required property var modelData
                        text: modelData.name
                        selected: modelData.selected
                        onClicked: root.model.toggleCategory(modelData.id, !selected)
                    }
                }
            }
            DishPicker {
                visible: root.model !== null && root.model.target === 2
                Layout.fillWidth: true
                listHeight: 280
                menu: root.model ? root.model.menu : null
                chosenIds: root.model ? root.model.items : []
                onChanged: root.model.items = chosenIds
            }
        }
        EditorPage {
            SwitchField {
                objectName: "dates"
                Layout.fillWidth: true
                label: Texts.hs("Only between two dates")
                value: root.model ? root.model.dates : false
                onToggledTo: v => root.model.dates = v
            }
            RowLayout {
                visible: root.model !== null && root.model.dates
                Layout.fillWidth: true
                spacing: 12
                DateTimeTile {
                    objectName: "starts"
                    Layout.fillWidth: true
                    label: Texts.hs("Starts")
                    moment: root.model ? root.model.start : new Date()
                    shown: root.model ? root.model.startText : ""
                    onPicked: m => root.model.start = m
                }
                DateTimeTile {
                    objectName: "ends"
                    Layout.fillWidth: true
                    label: Texts.hs("Ends")
                    moment: root.model ? root.model.end : new Date()
                    shown: root.model ? root.model.endText : ""
                    onPicked: m => root.model.end = m
                }
            }
            Heading { text: Texts.hs("Days") }
            WeekdayChips {
                Layout.fillWidth: true
                days: root.model ? root.model.days : []
                onToggled: (day, on) => root.model.toggleDay(day, on)
            }
            SwitchField {
                objectName: "hours"
                Layout.fillWidth: true
                label: Texts.hs("Only at certain hours")
                value: root.model ? root.model.hours : false
                onToggledTo: v => root.model.hours = v
            }
            RowLayout {
                visible: root.model !== null && root.model.hours
                Layout.fillWidth: true
                spacing: 12
                TimeField {
                    Layout.fillWidth: true
                    label: Texts.hs("From")
                    minutes: root.model ? root.model.from : 0
                    onPicked: m => root.model.from = m
                }
                TimeField {
                    Layout.fillWidth: true
                    label: Texts.hs("To")
                    minutes: root.model ? root.model.to : 0
                    onPicked: m => root.model.to = m
                }
            }
            SwitchField {
                objectName: "announce"
                Layout.fillWidth: true
                label: Texts.hs("Show a popup on guests' phones when it starts")
                value: root.model ? root.model.announce : true
                onToggledTo: v => root.model.announce = v
            }
            SwitchField {
                objectName: "on"
                Layout.fillWidth: true
                label: Texts.hs("On")
                value: root.model ? root.model.enabled : true
                onToggledTo: v => root.model.enabled = v
            }
        }
    }
}
