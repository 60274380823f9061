import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Floor

// The tables (those not placed yet first) and the areas, walls and labels. A table row can be
// dragged onto the floor view.
ScrollView {
    id: root
    required property FloorEditorModel editor
    // The editor screen, which draws the dragged chip and places the drop.
    required property Item screen
    contentWidth: availableWidth
    clip: true

    component Heading: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.topMargin: 8
        font.pixelSize: Theme.labelLarge
        font.weight: Font.DemiBold
        color: Theme.onSurface
        wrapMode: Text.Wrap
    }
    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.preferredHeight: 1
        color: Theme.outlineVariant
    }
    component ItemRow: Rectangle {
        id: row
        property string icon
        property string title
        property string subtitle
        property bool marked: false
        property bool draggable: false
        signal tapped()
        signal dragged(real x, real y)
        signal dropped(real x, real y)
        Layout.fillWidth: true
        implicitHeight: 52
        radius: 10
        color: marked ? Theme.tint(Theme.primary, Theme.card, 0.14) : area.containsMouse ? Theme.faint : "transparent"
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 8
            spacing: 10
            Icon {
                name: row.icon
                color: row.marked ? Theme.primary : Theme.muted
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: row.title
                    elide: Text.ElideRight
                    color: Theme.onSurface
                    font.weight: Font.Medium
                }
                MutedText {
                    visible: row.subtitle !== ""
                    Layout.fillWidth: true
                    small: true
                    text: row.subtitle
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                }
            }
            Icon {
                visible: row.draggable
                name: "drag_indicator"
                color: Theme.muted
            }
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            // A row dragged aslant would otherwise be taken over by the list's scrolling.
            preventStealing: row.draggable
            cursorShape: row.draggable ? (pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor) : Qt.PointingHandCursor
            property point start
            property bool moving: false
            onPressed: mouse => {
                start = Qt.point(mouse.x, mouse.y)
                moving = false
            }
            onPositionChanged: mouse => {
                if (!pressed || !row.draggable)
                    return
                if (!moving && Math.hypot(mouse.x - start.x, mouse.y - start.y) < Qt.styleHints.startDragDistance)
                    return
                moving = true
                row.dragged(mouse.x, mouse.y)
            }
            onReleased: mouse => {
                if (moving)
                    row.dropped(mouse.x, mouse.y)
                else
                    row.tapped()
                moving = false
            }
            onCanceled: moving = false
        }
    }
    component TableRow: ItemRow {
        id: tableRow
        required property var modelData
        objectName: "tableRow" + modelData.id
        icon: modelData.round ? "radio_button_unchecked" : "check_box_outline_blank"
        title: modelData.name
        subtitle: Texts.hs("{n, plural, one{# seat} other{# seats}}", {n: modelData.seats})
        marked: modelData.selected
        draggable: true
        onTapped: root.editor.pick("table", modelData.id)
        onDragged: (x, y) => root.screen.dragFromList(modelData.id, modelData.name, tableRow, x, y)
        onDropped: (x, y) => root.screen.dropFromList(tableRow, x, y)
    }

    ColumnLayout {
        width: root.availableWidth - 24
        x: 12
        spacing: 4

        Item { Layout.preferredHeight: 4 }
        Heading {
            visible: root.editor.unplacedTables.length > 0
            text: Texts.hs("Not placed yet ({n})", {n: root.editor.unplacedTables.length})
        }
        MutedText {
            visible: root.editor.unplacedTables.length > 0
            Layout.fillWidth: true
            small: true
            text: Texts.hs("Drag a table onto the floor to where it stands.")
        }
        Repeater {
            model: root.editor.unplacedTables
            TableRow {}
        }
        Heading {
            text: Texts.hs("On the floor ({n})", {n: root.editor.placedTables.length})
        }
        MutedText {
            visible: root.editor.unplacedTables.length + root.editor.placedTables.length === 0
            Layout.fillWidth: true
            small: true
            text: Texts.hs("No tables yet. Press Add table.")
        }
        Repeater {
            model: root.editor.placedTables
            TableRow {}
        }
        Divider {}
        Heading {
            text: Texts.hs("Areas, walls and labels")
        }
        MutedText {
            visible: root.editor.zoneRows.length === 0
            Layout.fillWidth: true
            small: true
            text: Texts.hs("None yet. Use Add area, Add wall or Add label above.")
        }
        Repeater {
            model: root.editor.zoneRows
            ItemRow {
                required property var modelData
                objectName: "zoneRow" + modelData.index
                icon: modelData.kind === "wall" ? "horizontal_rule" : modelData.kind === "label" ? "title" : "crop_square"
                title: modelData.title
                subtitle: modelData.subtitle
                marked: modelData.selected
                onTapped: root.editor.pick("zone", modelData.index)
            }
        }
        Divider {
            visible: root.editor.unplacedTables.length + root.editor.placedTables.length > 0
        }
        TextButton {
            visible: root.editor.unplacedTables.length + root.editor.placedTables.length > 0
            Layout.fillWidth: true
            text: Texts.hs("Auto-arrange")
            onClicked: root.editor.arrange()
        }
        Item { Layout.preferredHeight: 12 }
    }
}
