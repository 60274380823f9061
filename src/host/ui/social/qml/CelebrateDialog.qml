import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Social

// Staff start a celebration for a table with guests, and choose whether every table is told.
HostModal {
    id: root
    title: Texts.hs("Celebrate a table")

    CelebrateModel {
        id: party
        onCelebrated: DialogChecks.popIfCurrent(root, true)
    }

    body: ColumnLayout {
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 24
            Layout.bottomMargin: 16
            spacing: 12
            Label {
                textFormat: Text.PlainText
                text: Texts.hs("Table")
                font.pixelSize: Theme.bodySmall
                color: Theme.muted
            }
            PlainComboBox {
                id: table
                objectName: "table"
                Layout.fillWidth: true
                // Tables come and go while the list is open.
                stillEntries: true
                model: party.tables
                textRole: "text"
                valueRole: "value"
                currentIndex: party.chosenTable === undefined ? -1 : indexOfValue(party.chosenTable)
                displayText: currentIndex < 0 ? "" : currentText
                onActivated: party.chosenTable = currentValue
            }
            MutedText {
                objectName: "noGuests"
                visible: party.tables.length === 0
                text: Texts.hs("No guests right now")
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: [{code: "birthday", text: Texts.hs("Birthday")},
                            {code: "anniversary", text: Texts.hs("Anniversary")},
                            {code: "other", text: Texts.hs("Celebration")}]
                    KitChip {
                        required property var modelData
                        objectName: "occasion-" + modelData.code
                        text: modelData.text
                        selected: party.occasion === modelData.code
                        onClicked: party.occasion = modelData.code
                    }
                }
            }
            // Above the field, so a filled field still says what it is.
            MutedText {
                Layout.fillWidth: true
                small: true
                text: Texts.hs("Who it is for (optional)")
            }
            TextField {
                objectName: "name"
                Layout.fillWidth: true
                maximumLength: 30
                text: party.name
                onTextEdited: party.name = text
            }
            SwitchField {
                objectName: "everywhere"
                label: Texts.hs("Show on every table")
                value: party.everywhere
                onToggledTo: on => party.everywhere = on
            }
        }
    }
    footerItems: [
        TextButton {
            text: Texts.hs("Cancel")
            onClicked: root.close()
        },
        FilledButton {
            objectName: "celebrateButton"
            iconName: "celebration"
            text: Texts.hs("Celebrate")
            enabled: party.canCelebrate
            onClicked: party.celebrate()
        }
    ]
}
