import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Floor

// The floors, the editing tools and undo; the tools take a second line when the page is narrow.
Item {
    id: root
    required property FloorEditorModel editor
    implicitHeight: Math.max(56, tools.implicitHeight + 16)

    // Every tool stands 40 px tall, so the lines of tools stay even.
    component Separator: Item {
        width: 1
        height: 40
        Rectangle {
            width: 1
            height: 28
            anchors.centerIn: parent
            color: Theme.outlineVariant
        }
    }

    Flow {
        id: tools
        anchors.left: parent.left
        anchors.right: history.left
        anchors.leftMargin: 24
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
        TextButton {
            visible: root.editor.floors.length < 2
            height: 40
            text: Texts.hs("Add floor")
            onClicked: root.editor.addFloor()
        }
        Row {
            visible: root.editor.floors.length >= 2
            height: 40
            spacing: 8
            Icon {
                name: "layers"
                color: Theme.muted
                anchors.verticalCenter: parent.verticalCenter
            }
            ControlFrame {
                width: floorChoice.implicitWidth
                height: 40
                anchors.verticalCenter: parent.verticalCenter
                PlainComboBox {
                    id: floorChoice
                    objectName: "floorChoice"
                    anchors.fill: parent
                    flat: true
                    implicitWidth: 180
                    model: root.editor.floors
                    textRole: "name"
                    currentIndex: root.editor.floorIndex
                    onActivated: index => {
                        const chosen = root.editor.floors[index].id
                        currentIndex = Qt.binding(() => root.editor.floorIndex)
                        root.editor.switchFloor(chosen)
                    }
                }
            }
            TextButton {
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.hs("Floors")
                onClicked: floorMenu.open()
                PlainMenu {
                    id: floorMenu
                    y: parent.height
                    PlainMenuItem { text: Texts.hs("Add floor"); onTriggered: root.editor.addFloor() }
                    PlainMenuItem { text: Texts.hs("Rename floor"); onTriggered: root.editor.renameFloor() }
                    PlainMenuItem { text: Texts.hs("Delete floor"); onTriggered: root.editor.deleteFloor() }
                }
            }
        }
        Separator {}
        BusyButton {
            objectName: "addTableButton"
            height: 40
            iconName: "add"
            text: Texts.hs("Add table")
            busyAction: () => root.editor.addTable()
        }
        Repeater {
            model: [{kind: "area", text: Texts.hs("Add area"), icon: "crop_square"},
                    {kind: "wall", text: Texts.hs("Add wall"), icon: "horizontal_rule"},
                    {kind: "label", text: Texts.hs("Add label"), icon: "title"}]
            TextButton {
                required property var modelData
                height: 40
                text: modelData.text
                onClicked: root.editor.addZone(modelData.kind)
            }
        }
        Separator {}
        TextButton {
            height: 40
            text: Texts.hs("Delete")
            enabled: root.editor.selectedKind !== ""
            contentItem: Label {
                textFormat: Text.PlainText
                text: parent.text
                font: parent.font
                color: parent.enabled ? Theme.error : Theme.disabled
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: root.editor.deleteSelected()
        }
        Separator {}
        Item {
            width: snap.width
            height: 40
            KitChip {
                id: snap
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.hs("Snap to grid")
                selected: root.editor.snap
                onClicked: root.editor.snap = !root.editor.snap
            }
        }
    }
    Row {
        id: history
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        KitIconButton {
            iconName: "undo"
            tip: Texts.hs("Undo")
            enabled: root.editor.canUndo
            onClicked: root.editor.undo()
        }
        KitIconButton {
            iconName: "redo"
            tip: Texts.hs("Redo")
            enabled: root.editor.canRedo
            onClicked: root.editor.redo()
        }
    }
}
