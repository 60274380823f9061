import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Floor

// The floor editor: one floor's tables, areas, walls and labels, edited as a draft and written
// only on Save. `closed` asks whoever opened it to take it away.
FocusScope {
    id: root
    readonly property FloorEditorModel editor: FloorEditorModel {
        id: editor
        screen: root
        onClosed: root.closed()
        onFocusAsked: keyHolder.forceActiveFocus()
    }
    // The table being dragged from the list, shown as a chip under the pointer.
    property var listDrag: null
    signal closed()

    focus: true
    // Holds the keyboard focus whenever no text field does. Taking the focus on the scope itself
    // would leave it with the field that had it last.
    Item {
        id: keyHolder
        focus: true
    }
    KeysReturn {
        item: keyHolder
    }
    Keys.onPressed: event => {
        const field = root.Window.activeFocusItem
        event.accepted = editor.key(event.key, event.modifiers, event.isAutoRepeat,
                                    field instanceof TextInput || field instanceof TextEdit)
    }
    Component.onCompleted: {
        keyHolder.forceActiveFocus()
        editor.start()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.surface
    }
    // Takes the pointer's hover from the page under the editor, whose controls would otherwise
    // still count as under the pointer and show their tooltips over the editor.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 16
            Layout.bottomMargin: 12
            spacing: 12
            Label {
                textFormat: Text.PlainText
                text: Texts.hs("Floor plan")
                font.pixelSize: Theme.headlineSmall
                font.weight: Font.Bold
                color: Theme.onSurface
            }
            StatusPill {
                visible: editor.dirty
                dense: true
                label: Texts.hs("Not saved")
                tone: Theme.warning
            }
            Item { Layout.fillWidth: true }
            TextButton {
                objectName: "cancelButton"
                text: Texts.hs("Cancel")
                enabled: !editor.saving
                onClicked: editor.cancel()
            }
            FilledButton {
                objectName: "saveButton"
                text: Texts.hs("Save")
                iconName: editor.saving ? "" : "save"
                enabled: editor.loaded && !editor.saving
                onClicked: editor.saveNow()
                BusyIndicator {
                    visible: editor.saving
                    running: visible
                    width: 20
                    height: 20
                    anchors.left: parent.left
                    anchors.leftMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        FloorToolbar {
            visible: editor.loaded
            Layout.fillWidth: true
            editor: editor
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.outlineVariant
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            BusyIndicator {
                anchors.centerIn: parent
                visible: !editor.loaded
                running: visible
            }
            RowLayout {
                anchors.fill: parent
                visible: editor.loaded
                spacing: 0
                FloorListPanel {
                    Layout.preferredWidth: 260
                    Layout.fillHeight: true
                    editor: editor
                    screen: root
                }
                Rectangle {
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    color: Theme.outlineVariant
                }
                FloorView {
                    id: view
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    editor: editor
                }
                Rectangle {
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    color: Theme.outlineVariant
                }
                FloorProperties {
                    Layout.preferredWidth: 320
                    Layout.fillHeight: true
                    editor: editor
                }
            }
        }
    }

    Rectangle {
        visible: root.listDrag !== null
        x: root.listDrag ? root.listDrag.x : 0
        y: root.listDrag ? root.listDrag.y : 0
        z: 10
        width: chip.implicitWidth + 24
        height: 36
        radius: 18
        color: Theme.card
        border.width: 1
        border.color: Theme.primary
        Row {
            id: chip
            anchors.centerIn: parent
            spacing: 6
            Icon {
                name: "table_restaurant"
                size: 18
                color: Theme.primary
                anchors.verticalCenter: parent.verticalCenter
            }
            Label {
                textFormat: Text.PlainText
                text: root.listDrag ? root.listDrag.name : ""
                color: Theme.onSurface
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    // A table row of the list dragged to (x, y) of `from`; let go, it lands where the floor view is.
    function dragFromList(tableId, name, from, x, y) {
        const at = from.mapToItem(root, x, y)
        listDrag = {id: tableId, name: name, x: at.x, y: at.y}
    }
    function dropFromList(from, x, y) {
        if (listDrag === null)
            return
        const tableId = listDrag.id
        listDrag = null
        view.dropAt(tableId, from, x, y)
    }
}
