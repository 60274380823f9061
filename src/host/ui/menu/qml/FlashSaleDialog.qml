import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu
import Ostrel.Order

// A flash sale from now: dishes, how much off and for how long. A tap outside starts nothing.
HostModal {
    id: root
    property FlashSaleModel model

    size: PageLayout.Small
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: Texts.hs("Start a flash sale")
    titleIcon: "bolt"

    Connections {
        target: root.model
        function onDone() { DialogChecks.popIfCurrent(root, true) }
    }

    footerItems: [
        TextButton {
            text: Texts.hs("Cancel")
            onClicked: root.reply.reject()
        },
        FilledButton {
            objectName: "start"
            iconName: "bolt"
            text: Texts.hs("Start sale")
            enabled: root.model !== null && root.model.problem === "" && !root.model.busy
            onClicked: root.model.start(root.contentItem)
        }
    ]
    body: EditorPage {
        MutedText { small: true; text: Texts.hs("Name (optional)") }
        TextField {
            objectName: "name"
            Layout.fillWidth: true
            placeholderText: Texts.hs("Flash sale")
            onTextEdited: root.model.name = text
        }
        Heading { text: Texts.hs("Choose dishes") }
        DishPicker {
            Layout.fillWidth: true
            listHeight: 220
            menu: root.model ? root.model.menu : null
            chosenIds: root.model ? root.model.items : []
            onChanged: root.model.items = chosenIds
        }
        Heading { text: Texts.hs("How much off") }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: [10, 20, 30, 50, 0]
                KitChip {
                    required property int modelData
                    objectName: "percent-" + modelData
                    text: modelData > 0 ? modelData + "%" : Texts.hs("Other %")
                    selected: root.model !== null && root.model.preset === modelData
                    onClicked: root.model.preset = modelData
                }
            }
        }
        NumberField {
            objectName: "other"
            visible: root.model !== null && root.model.preset === 0
            Layout.fillWidth: false
            Layout.preferredWidth: 200
            label: Texts.hs("Percent")
            suffix: "%"
            start: root.model ? root.model.other : ""
            onTyped: t => root.model.other = t
        }
        Heading { text: Texts.hs("For how long") }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: [{m: 15, t: Texts.hs("15 min")}, {m: 30, t: Texts.hs("30 min")}, {m: 60, t: Texts.hs("1 hour")},
                        {m: 120, t: Texts.hs("2 hours")}, {m: 180, t: Texts.hs("3 hours")}]
                KitChip {
                    required property var modelData
                    objectName: "minutes-" + modelData.m
                    text: modelData.t
                    selected: root.model !== null && root.model.minutes === modelData.m
                    onClicked: root.model.minutes = modelData.m
                }
            }
        }
        SwitchField {
            objectName: "announce"
            Layout.fillWidth: true
            label: Texts.hs("Show a popup on guests' phones when it starts")
            value: root.model ? root.model.announce : true
            onToggledTo: v => root.model.announce = v
        }
        Label {
            textFormat: Text.PlainText
            visible: root.model !== null && root.model.items.length > 0 && root.model.problem !== ""
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: root.model ? Texts.hs(root.model.problem) : ""
            color: Theme.error
        }
    }
}
