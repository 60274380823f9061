import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// One floor plan at the largest scale that fits, in a card frame. The caller builds the tables
// (`tableDelegate`, given `placement` and `mapScale`), may replace the zones (`zoneDelegate`,
// given `zone` and `mapScale`) and may lay a `background` (given `mapScale`) under everything.
// `mapItem` is the map's own box, for turning positions into floor units.
Item {
    id: root
    property bool expand: false
    property Component tabs: null
    property var layout: ({tables: [], zones: []})
    property Component tableDelegate: null
    property Component zoneDelegate: null
    property int alignment: Qt.AlignCenter
    property Component background: null
    readonly property Item mapItem: map
    readonly property real mapScale: map.mapScale

    readonly property bool hasTabs: tabs !== null
    readonly property bool hugs: !hasTabs && !expand

    function aligned(free, flags, start, end) {
        if (flags & start)
            return 0
        if (flags & end)
            return free
        return free / 2
    }

    Rectangle {
        id: frame
        readonly property real hugX: root.aligned(root.width - map.width, root.alignment, Qt.AlignLeft, Qt.AlignRight)
        readonly property real hugY: root.aligned(root.height - map.height, root.alignment, Qt.AlignTop, Qt.AlignBottom)
        x: root.hugs ? hugX : 0
        y: root.hugs ? hugY : 0
        width: root.hugs ? map.width : root.width
        height: root.hugs ? map.height : root.height
        color: Theme.card
        border.width: 1
        border.color: Theme.outlineVariant
        radius: 12
        clip: root.hasTabs

        Loader {
            id: tabHolder
            width: parent.width
            sourceComponent: root.tabs
        }
        Rectangle {
            id: divider
            visible: root.hasTabs
            y: tabHolder.height
            width: parent.width
            height: 1
            color: Theme.outlineVariant
        }
        Item {
            id: area
            y: root.hasTabs ? divider.y + 1 : 0
            width: parent.width
            height: parent.height - y

            Item {
                id: map
                readonly property real mapScale: FloorMap.scaleFor(root.hugs ? root.width : area.width,
                                                                   root.hugs ? root.height : area.height)
                width: 1000 * mapScale
                height: 625 * mapScale
                x: root.hugs ? 0 : root.aligned(area.width - width, root.alignment, Qt.AlignLeft, Qt.AlignRight)
                y: root.hugs ? 0 : root.aligned(area.height - height, root.alignment, Qt.AlignTop, Qt.AlignBottom)

                Loader {
                    id: backdrop
                    anchors.fill: parent
                    sourceComponent: root.background
                    Binding { target: backdrop.item; when: backdrop.item !== null; property: "mapScale"; value: map.mapScale }
                }
                Repeater {
                    model: root.layout ? root.layout.zones : []
                    Item {
                        id: zoneSlot
                        required property var modelData
                        x: modelData.x * map.mapScale
                        y: modelData.y * map.mapScale
                        width: modelData.width * map.mapScale
                        height: modelData.height * map.mapScale
                        Loader {
                            id: zoneLoader
                            anchors.fill: parent
                            sourceComponent: root.zoneDelegate !== null ? root.zoneDelegate : plainZone
                            Binding { target: zoneLoader.item; when: zoneLoader.item !== null; property: "zone"; value: zoneSlot.modelData }
                            Binding { target: zoneLoader.item; when: zoneLoader.item !== null; property: "mapScale"; value: map.mapScale }
                        }
                    }
                }
                Repeater {
                    model: root.layout ? root.layout.tables : []
                    Item {
                        id: tableSlot
                        required property var modelData
                        x: modelData.x * map.mapScale
                        y: modelData.y * map.mapScale
                        width: modelData.width * map.mapScale
                        height: modelData.height * map.mapScale
                        Loader {
                            id: tableLoader
                            anchors.fill: parent
                            sourceComponent: root.tableDelegate
                            Binding { target: tableLoader.item; when: tableLoader.item !== null; property: "placement"; value: tableSlot.modelData }
                            Binding { target: tableLoader.item; when: tableLoader.item !== null; property: "mapScale"; value: map.mapScale }
                        }
                    }
                }
            }
        }
    }
    Component {
        id: plainZone
        FloorZoneView {}
    }
}
