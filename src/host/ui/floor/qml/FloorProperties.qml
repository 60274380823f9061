import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Floor

// The selected table's or zone's properties, or how the editor works when nothing is selected.
ScrollView {
    id: root
    required property FloorEditorModel editor
    readonly property var table: root.editor.selectedTable
    readonly property var zone: root.editor.selectedZone
    contentWidth: availableWidth
    clip: true

    component Title: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        font.pixelSize: Theme.titleMedium
        font.weight: Font.DemiBold
        color: Theme.onSurface
        wrapMode: Text.Wrap
    }
    component Caption: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.topMargin: 8
        font.pixelSize: Theme.labelLarge
        font.weight: Font.DemiBold
        color: Theme.muted
    }
    component DangerButton: TextButton {
        Layout.topMargin: 12
        contentItem: Label {
            textFormat: Text.PlainText
            text: parent.text
            font: parent.font
            color: Theme.error
            verticalAlignment: Text.AlignVCenter
        }
    }
    component Tip: RowLayout {
        property string icon
        property string text
        Layout.fillWidth: true
        spacing: 12
        Icon {
            Layout.alignment: Qt.AlignTop
            name: parent.icon
            color: Theme.primary
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: parent.text
            wrapMode: Text.Wrap
            color: Theme.onSurface
        }
    }

    ColumnLayout {
        x: 16
        width: root.availableWidth - 32
        spacing: 8

        Item { Layout.preferredHeight: 8 }

        // Nothing selected.
        ColumnLayout {
            visible: root.editor.selectedKind === ""
            Layout.fillWidth: true
            spacing: 14
            Title { text: Texts.hs("How to edit the floor") }
            Tip {
                icon: "open_with"
                text: Texts.hs("Drag tables to where they stand in the restaurant. You can also drag them from the list on the left.")
            }
            Tip { icon: "touch_app"; text: Texts.hs("Tap a table to change its name, seats, shape and size.") }
            Tip {
                icon: "crop_square"
                text: Texts.hs("Add areas (rooms, terrace, bar), walls and labels (entrance, kitchen) so guests find their way.")
            }
            Tip { icon: "undo"; text: Texts.hs("Made a mistake? Press Undo.") }
            Tip { icon: "keyboard"; text: Texts.hs("Keys: Ctrl+Z undoes, Delete removes, the arrow keys move what is selected.") }
            Tip { icon: "save"; text: Texts.hs("Press Save: guests see the new map right away.") }
        }

        // A table.
        ColumnLayout {
            visible: root.editor.selectedKind === "table"
            Layout.fillWidth: true
            spacing: 8
            Title { text: Texts.hs("Table {table}", {table: root.table.name || ""}) }
            NoticeBox {
                visible: root.table.unplaced === true
                Layout.fillWidth: true
                icon: "info"
                tone: Theme.warning
                text: Texts.hs("Not placed yet: drag it to where it stands in the restaurant.")
            }
            Caption { text: Texts.hs("Name") }
            TextField {
                id: nameField
                objectName: "tableName"
                Layout.fillWidth: true
                // Rebuilt for another table and after undo or redo.
                readonly property string key: (root.table.id || 0) + ":" + root.editor.generation
                onKeyChanged: {
                    text = root.table.label || ""
                    // A new table's default name is selected, so typing replaces it.
                    if (root.table.stored === false && root.editor.selectedKind === "table" && !activeFocus) {
                        forceActiveFocus()
                        selectAll()
                    }
                }
                onTextEdited: {
                    if (root.editor.selectedKind === "table")
                        root.editor.setTableName(root.table.id, text)
                }
            }
            SizeStepper {
                Layout.fillWidth: true
                label: Texts.hs("Seats")
                value: root.table.seats || 0
                onStepped: by => root.editor.stepTableSeats(root.table.id, by)
            }
            Caption { text: Texts.hs("Shape") }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: [Texts.hs("Square"), Texts.hs("Rectangle"), Texts.hs("Round")]
                    KitChip {
                        required property string modelData
                        required property int index
                        text: modelData
                        selected: root.table.shape === index
                        onClicked: root.editor.setTableShape(root.table.id, index)
                    }
                }
            }
            Caption { text: Texts.hs("Size") }
            SizeStepper {
                Layout.fillWidth: true
                label: Texts.hs("Width")
                value: root.table.width || 0
                onStepped: by => root.editor.stepTableSize(root.table.id, by * 10, 0)
            }
            SizeStepper {
                Layout.fillWidth: true
                label: Texts.hs("Height")
                value: root.table.height || 0
                onStepped: by => root.editor.stepTableSize(root.table.id, 0, by * 10)
            }
            TextButton {
                text: Texts.hs("Rotate")
                onClicked: root.editor.rotateTable(root.table.id)
            }
            Caption {
                visible: root.editor.floors.length >= 2
                text: Texts.hs("Floor")
            }
            TextButton {
                visible: root.editor.floors.length >= 2
                text: Texts.hs("Move to floor")
                onClicked: root.editor.moveToFloor()
            }
            DangerButton {
                text: Texts.hs("Remove table")
                onClicked: root.editor.deleteSelected()
            }
        }

        // An area, wall or label.
        ColumnLayout {
            visible: root.editor.selectedKind === "zone"
            Layout.fillWidth: true
            spacing: 8
            Title { text: Texts.hs("Area, wall or label") }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: [{kind: "area", text: Texts.hs("Area")}, {kind: "wall", text: Texts.hs("Wall")},
                            {kind: "label", text: Texts.hs("Label")}]
                    KitChip {
                        required property var modelData
                        text: modelData.text
                        selected: root.zone.kind === modelData.kind
                        onClicked: root.editor.setZoneKind(root.zone.index, modelData.kind)
                    }
                }
            }
            Caption {
                visible: root.zone.kind !== "wall"
                text: Texts.hs("Text")
            }
            TextField {
                objectName: "zoneText"
                visible: root.zone.kind !== "wall"
                Layout.fillWidth: true
                placeholderText: Texts.hs("e.g. Terrace, Bar, Entrance")
                // The zone this field was filled from; once another item is selected, what it
                // still takes belongs to no zone.
                property int zoneIndex: -1
                readonly property string key: (root.zone.index !== undefined ? root.zone.index : -1) + ":" + root.editor.generation
                onKeyChanged: {
                    zoneIndex = root.zone.index !== undefined ? root.zone.index : -1
                    text = root.zone.label || ""
                }
                onTextEdited: {
                    if (zoneIndex >= 0 && root.zone.index === zoneIndex)
                        root.editor.setZoneText(zoneIndex, text)
                }
            }
            Caption { text: Texts.hs("Size") }
            SizeStepper {
                Layout.fillWidth: true
                label: Texts.hs("Width")
                value: root.zone.width || 0
                onStepped: by => root.editor.stepZoneSize(root.zone.index, by * 10, 0)
            }
            SizeStepper {
                Layout.fillWidth: true
                label: Texts.hs("Height")
                value: root.zone.height || 0
                onStepped: by => root.editor.stepZoneSize(root.zone.index, 0, by * 10)
            }
            DangerButton {
                text: Texts.hs("Remove")
                onClicked: root.editor.deleteSelected()
            }
        }
        Item { Layout.preferredHeight: 16 }
    }
}
