import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Bill

// One payment on a table's bill: how it is split, the parts handed over and the change.
HostModal {
    id: root
    property PaymentDialogModel model

    size: PageLayout.Small
    title: Texts.hs("Record payment")

    actions: [
        Row {
            spacing: 8
            rightPadding: 8
            MutedText {
                anchors.baseline: remaining.baseline
                text: Texts.hs("Remaining")
            }
            Label {
                id: remaining
                textFormat: Text.PlainText
                text: root.model ? root.model.remainingText : ""
                font.pixelSize: Theme.titleLarge
                font.weight: Font.Bold
                color: Theme.onSurface
            }
        }
    ]

    tabs: TabBar {
        id: tabBar
        background: Rectangle { color: Theme.card }
        currentIndex: root.model ? root.model.wayIndex : 0
        onCurrentIndexChanged: if (root.model && currentIndex !== root.model.wayIndex) root.model.setWayIndex(currentIndex)
        Repeater {
            model: root.model ? root.model.wayLabels : []
            HostTab {
                required property string modelData
                label: modelData
                twoLines: true
            }
        }
    }

    footerItems: [
        TextButton {
            text: Texts.hs("Cancel")
            onClicked: root.reply.reject()
        },
        FilledButton {
            objectName: "save"
            text: Texts.hs("Save payment")
            enabled: root.model !== null && root.model.canSave
            onClicked: DialogChecks.popIfCurrent(root, true)
        }
    ]

    body: ColumnLayout {
        spacing: 12

        Item { implicitHeight: 4 }
        MutedText {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            text: root.model ? root.model.intro : ""
        }
        ColumnLayout {
            visible: root.model !== null && root.model.evenWay
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            spacing: 2
            RowLayout {
                spacing: 8
                Label {
                    textFormat: Text.PlainText
                    text: Texts.hs("People")
                    font.pixelSize: Theme.bodyLarge
                    color: Theme.onSurface
                }
                QuantityStepper {
                    objectName: "people"
                    quantity: root.model ? root.model.people : 2
                    lowest: root.model ? root.model.minPeople : 2
                    highest: root.model ? root.model.maxPeople : 20
                    onChanged: q => root.model.setPeople(q)
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignRight
                    text: root.model ? root.model.eachPaysText : ""
                    font.pixelSize: Theme.bodyLarge
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                }
            }
            MutedText {
                visible: text !== ""
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignRight
                small: true
                text: root.model ? root.model.lastPersonText : ""
            }
        }
        Repeater {
            model: root.model && root.model.ownWay ? root.model.shares : []
            ShareRow {
                required property var modelData
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                share: modelData
                onChosen: root.model.choose(modelData.guestNo)
            }
        }
        Repeater {
            model: root.model ? root.model.parts : null
            PaymentPartBlock {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                dialog: root.model
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 24
            spacing: 0
            TextButton {
                id: addPart
                objectName: "addPart"
                text: Texts.hs("Add another payment method")
                enabled: root.model !== null && root.model.canAddPart
                onClicked: root.model.addPart()
                contentItem: Row {
                    spacing: 6
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "add"
                        size: 18
                        color: addCaption.color
                    }
                    Label {
                        id: addCaption
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: addPart.text
                        font: addPart.font
                        color: addPart.enabled ? Theme.primary : Theme.disabled
                    }
                }
            }
            // Says why the button is off: the parts already cover what is due.
            MutedText {
                objectName: "addPartHint"
                visible: !addPart.enabled
                Layout.fillWidth: true
                Layout.leftMargin: 12
                small: true
                wrapMode: Text.Wrap
                text: Texts.hs("To split the payment, first lower the amount above.")
            }
        }
        // The divider and the line keep their place while there is nothing to say, so the
        // footer stays put when the change appears.
        Rectangle {
            opacity: status.text !== "" ? 1 : 0
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.outlineVariant
        }
        Label {
            id: status
            textFormat: Text.PlainText
            objectName: "status"
            readonly property string kind: root.model ? root.model.statusKind : ""
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.minimumHeight: changeLine.height
            text: root.model ? root.model.statusText : ""
            wrapMode: Text.Wrap
            font.pixelSize: kind === "change" ? Theme.titleMedium : Theme.bodyMedium
            font.weight: kind === "change" ? Font.DemiBold : Font.Normal
            color: kind === "error" ? Theme.error : kind === "muted" ? Theme.muted : Theme.onSurface
            FontMetrics {
                id: changeLine
                font.pixelSize: Theme.titleMedium
                font.weight: Font.DemiBold
            }
        }
        Item { implicitHeight: 8 }
    }
}
