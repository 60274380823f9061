import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Tables

// Every table in the colour of what it needs, on the floor map or as tiles, beside what needs
// staff now. Opening a table or the floor editor is asked of whoever shows the page.
HostPage {
    id: root
    readonly property TablesPageModel model: TablesPageModel {
        id: page
        shown: root.visible
        bodyWidth: bodyRow.width
        onTableDetailAsked: tableId => root.tableDetailAsked(tableId)
        onFloorEditorAsked: root.floorEditorAsked()
    }
    signal tableDetailAsked(var tableId)
    signal floorEditorAsked()

    title: Texts.hs("Tables")
    subtitle: page.subtitle
    actions: [
        Row {
            spacing: 8
            Rectangle {
                width: views.implicitWidth + 2
                height: 42
                radius: 21
                color: "transparent"
                border.width: 1
                border.color: Theme.outline
                Row {
                    id: views
                    x: 1
                    y: 1
                    Repeater {
                        model: [{map: true, icon: "map", tip: Texts.hs("Map")}, {map: false, icon: "grid_view", tip: Texts.hs("Grid")}]
                        KitIconButton {
                            required property var modelData
                            required property int index
                            objectName: modelData.map ? "mapView" : "gridView"
                            width: 56
                            iconName: modelData.icon
                            tip: modelData.tip
                            onClicked: page.showMap = modelData.map
                            background: Rectangle {
                                radius: 20
                                color: page.showMap === modelData.map ? Theme.tint(Theme.primary, Theme.card, 0.2) : "transparent"
                            }
                        }
                    }
                }
            }
            KitIconButton {
                visible: page.canManage
                iconName: "edit_location_alt"
                tip: Texts.hs("Edit floor plan")
                onClicked: page.editFloorPlan()
            }
        }
    ]
    header: page.movedNotice !== "" ? movedNotice : null
    NoticeBox {
        id: movedNotice
        visible: page.movedNotice !== ""
        icon: "error"
        tone: Theme.error
        text: page.movedNotice
    }
    body: ColumnLayout {
        spacing: 12
        RowLayout {
            id: bodyRow
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: page.loading
                    running: visible
                }
                Label {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    visible: page.error !== ""
                    text: page.error
                    color: Theme.error
                }
                Loader {
                    anchors.fill: parent
                    active: page.empty
                    sourceComponent: EmptyState {
                        icon: "table_restaurant"
                        title: Texts.hs("No tables yet. Add them in Settings.")
                    }
                }
                FloorCanvas {
                    id: map
                    anchors.fill: parent
                    visible: page.showMap && !page.loading && !page.empty && page.error === ""
                    expand: true
                    alignment: Qt.AlignTop | Qt.AlignHCenter
                    layout: page.layout
                    tabs: page.floors.length > 1 ? floorTabs : null
                    tableDelegate: Component {
                        FloorTableView {
                            readonly property var look: page.tableLooks[placement.tableId] || null
                            tone: page.toneColor(look ? look.tone : 3, Theme.outline)
                            caption: look ? look.caption : ""
                            dimmed: !look || look.tone === 3
                            tappable: look !== null
                            onTapped: page.openDetail(placement.tableId)
                        }
                    }
                }
                ColumnLayout {
                    anchors.fill: parent
                    visible: !page.showMap && !page.loading && !page.empty && page.error === ""
                    spacing: 8
                    MutedText {
                        visible: page.floors.length > 1
                        small: true
                        text: Texts.hs("Every floor is listed.")
                    }
                    GridView {
                        id: grid
                        objectName: "tileGrid"
                        // Tiles of 180 px, narrowed to 150 rather than falling to one column beside the panel.
                        readonly property int columns: Math.max(width >= 2 * 150 ? 2 : 1, Math.floor(width / 180))
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        cellWidth: width / columns
                        cellHeight: Math.max(132, sizer.implicitHeight + 12)
                        TableTile {
                            id: sizer
                            visible: false
                        }
                        model: page.tiles
                        delegate: Item {
                            id: cell
                            required property var tableId
                            required property string label
                            required property int tone
                            required property string caption
                            required property bool timed
                            required property date since
                            required property string total
                            width: grid.cellWidth
                            height: grid.cellHeight
                            TableTile {
                                anchors.fill: parent
                                anchors.margins: 6
                                label: cell.label
                                tone: page.toneColor(cell.tone, Theme.outline)
                                free: cell.tone === 3
                                caption: cell.caption
                                timed: cell.timed
                                since: cell.since
                                total: cell.total
                                onTapped: page.openDetail(cell.tableId)
                            }
                            StillArea {
                                anchors.margins: 6
                                key: String(cell.tableId)
                                shows: cell.label
                            }
                        }
                    }
                }
            }
            Item {
                Layout.preferredWidth: 32
                Layout.fillHeight: true
                KitIconButton {
                    objectName: "panelToggle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 4
                    width: 28
                    iconName: page.panelShown ? "chevron_right" : "chevron_left"
                    tip: page.panelShown ? Texts.hs("Hide panel") : Texts.hs("Show panel")
                    onClicked: {
                        panelSlot.sliding = true
                        page.togglePanel()
                    }
                }
            }
            Item {
                id: panelSlot
                objectName: "panelSlot"
                // It slides when staff open or close it, not while the page first lays itself out
                // (which would show the list cut off) nor when the window is resized.
                property bool sliding: false
                Layout.preferredWidth: page.panelWidth
                Layout.fillHeight: true
                clip: true
                Behavior on Layout.preferredWidth {
                    enabled: panelSlot.sliding
                    NumberAnimation {
                        duration: Theme.reduceMotion ? 0 : 220
                        easing.type: Easing.OutCubic
                        onRunningChanged: if (!running) panelSlot.sliding = false
                    }
                }
                SidePanel {
                    objectName: "sidePanel"
                    visible: page.panelShown
                    width: page.panelWidth
                    height: parent.height
                    model: page
                }
                PanelRail {
                    visible: !page.panelShown
                    width: parent.width
                    height: parent.height
                    count: page.attentionCount
                    onOpenAsked: {
                        panelSlot.sliding = true
                        page.openPanel()
                    }
                }
            }
        }
        // 20 between entries and 8 between lines; the last entry's gap falls outside the width.
        Flow {
            Layout.fillWidth: true
            Layout.rightMargin: -20
            Layout.bottomMargin: 8
            Repeater {
                model: 4
                Item {
                    required property int index
                    implicitWidth: entry.implicitWidth + 20
                    implicitHeight: entry.implicitHeight + 8
                    ToneLegend {
                        id: entry
                        tone: page.toneColor(index, Theme.outline)
                        label: page.toneLabel(index)
                    }
                }
            }
        }
    }
    Component {
        id: floorTabs
        FloorTabs {
            floors: page.floors
            shownIndex: page.floorIndex
            onChosen: floorId => page.chosenFloorId = floorId
        }
    }
}
