import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Floor

// The floor being edited over its grid: drag items to move them, their corner handle to
// resize them, the empty floor to look around when zoomed in; the wheel zooms at the pointer.
ColumnLayout {
    id: root
    required property FloorEditorModel editor
    spacing: 0

    // A table of the list let go at (x, y) of `from`: placed when that is over the view.
    function dropAt(tableId, from, x, y) {
        const inView = from.mapToItem(view, x, y)
        if (inView.x < 0 || inView.y < 0 || inView.x > view.width || inView.y > view.height)
            return
        const onMap = from.mapToItem(canvas.mapItem, x, y)
        root.editor.dropTable(tableId, onMap.x, onMap.y)
    }

    Item {
        id: view
        objectName: "floorView"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        onWidthChanged: root.editor.setViewSize(width, height)
        onHeightChanged: root.editor.setViewSize(width, height)

        FloorCanvas {
            id: canvas
            objectName: "floorCanvas"
            x: root.editor.pan.x
            y: root.editor.pan.y
            width: view.width * root.editor.zoom
            height: view.height * root.editor.zoom
            layout: root.editor.layout
            background: FloorGrid {}
            tableDelegate: Item {
                id: tableItem
                property var placement: ({})
                property real mapScale: 1
                readonly property bool selected: root.editor.selectedKind === "table"
                                                 && root.editor.selectedNumber === placement.tableId
                FloorTableView {
                    anchors.fill: parent
                    placement: tableItem.placement
                    mapScale: tableItem.mapScale
                    tone: Theme.primary
                    title: placement.label && placement.label.trim() !== "" ? placement.label : "?"
                    caption: placement.unplaced ? Texts.hs("Not placed yet")
                                                : Texts.hs("{n, plural, one{# seat} other{# seats}}", {n: placement.seats || 0})
                    selected: tableItem.selected
                    dimmed: placement.unplaced === true
                }
                ResizeHandle {
                    visible: tableItem.selected
                }
            }
            zoneDelegate: Item {
                id: zoneItem
                property var zone: ({})
                property real mapScale: 1
                readonly property int index: zone.index !== undefined ? zone.index : -1
                readonly property bool selected: root.editor.selectedKind === "zone" && root.editor.selectedNumber === index
                FloorZoneView {
                    anchors.fill: parent
                    zone: zoneItem.zone
                    mapScale: zoneItem.mapScale
                    selected: zoneItem.selected
                }
                ResizeHandle {
                    visible: zoneItem.selected
                }
            }
        }
        Binding {
            target: root.editor
            property: "scale"
            value: canvas.mapScale
        }

        MouseArea {
            id: pointer
            objectName: "floorPointer"
            anchors.fill: parent
            hoverEnabled: true
            property var hit: ({})
            property point start
            property point last
            property bool moving: false

            function hitUnder(x, y) {
                const at = mapToItem(canvas.mapItem, x, y)
                return root.editor.hitAt(at.x, at.y)
            }
            function cursorFor(found) {
                if (found.handle)
                    return Qt.SizeFDiagCursor
                if (found.kind !== undefined)
                    return Qt.SizeAllCursor
                return root.editor.zoom > 1 ? Qt.OpenHandCursor : Qt.ArrowCursor
            }

            onPressed: mouse => {
                hit = hitUnder(mouse.x, mouse.y)
                start = Qt.point(mouse.x, mouse.y)
                last = start
                moving = false
            }
            onPositionChanged: mouse => {
                if (!pressed) {
                    cursorShape = cursorFor(hitUnder(mouse.x, mouse.y))
                    return
                }
                if (!moving) {
                    if (Math.hypot(mouse.x - start.x, mouse.y - start.y) < Qt.styleHints.startDragDistance)
                        return
                    moving = true
                    if (hit.kind !== undefined)
                        root.editor.dragStart(hit.kind, hit.number)
                }
                const dx = mouse.x - last.x
                const dy = mouse.y - last.y
                last = Qt.point(mouse.x, mouse.y)
                if (hit.kind !== undefined)
                    root.editor.dragUpdate(dx, dy, hit.handle === true)
                else
                    root.editor.panBy(dx, dy)
            }
            onReleased: {
                if (!moving)
                    root.editor.pick(hit.kind !== undefined ? hit.kind : "", hit.number !== undefined ? hit.number : 0)
                else if (hit.kind !== undefined)
                    root.editor.dragEnd()
                moving = false
            }
            onCanceled: {
                if (moving && hit.kind !== undefined)
                    root.editor.dragEnd()
                moving = false
            }
            onWheel: wheel => root.editor.wheel(wheel.angleDelta.y, wheel.x, wheel.y)
        }

        Rectangle {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            width: zoomRow.implicitWidth + 8
            height: zoomRow.implicitHeight + 8
            radius: 12
            color: Theme.card
            border.width: 1
            border.color: Theme.outlineVariant
            Row {
                id: zoomRow
                anchors.centerIn: parent
                KitIconButton {
                    iconName: "zoom_out"
                    tip: Texts.hs("Zoom out")
                    enabled: root.editor.zoom > 1
                    onClicked: root.editor.zoomOut()
                }
                Label {
                    textFormat: Text.PlainText
                    width: 48
                    height: 40
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: Math.round(root.editor.zoom * 100) + "%"
                    color: Theme.onSurface
                }
                KitIconButton {
                    iconName: "zoom_in"
                    tip: Texts.hs("Zoom in")
                    enabled: root.editor.zoom < 3
                    onClicked: root.editor.zoomIn()
                }
                KitIconButton {
                    iconName: "fit_screen"
                    tip: Texts.hs("Fit to screen")
                    enabled: root.editor.zoom > 1
                    onClicked: root.editor.fit()
                }
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 12
        spacing: 8
        Icon {
            name: "info"
            size: 18
            color: Theme.muted
        }
        MutedText {
            Layout.fillWidth: true
            small: true
            text: (root.editor.selectedKind === ""
                   ? Texts.hs("Drag a table to move it. Tap a table, area or wall to change it. Scroll the mouse wheel to zoom.")
                   : Texts.hs("Drag to move it. Drag the round handle in the corner to resize it. The arrow keys move it a little."))
                  + (root.editor.zoom > 1 ? " " + Texts.hs("Drag the empty floor to look around.") : "")
        }
    }
}
