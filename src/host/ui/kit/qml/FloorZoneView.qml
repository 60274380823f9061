import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// One zone of a floor map at the map's scale: a wall, a free-standing label or an area.
Item {
    id: root
    property var zone: ({})
    property real mapScale: 1
    property bool selected: false
    readonly property string kind: zone.kind || "area"
    readonly property bool area: kind !== "wall" && kind !== "label"

    Rectangle {
        objectName: "fill"
        anchors.fill: parent
        radius: FloorMap.zoneRadius(root.kind, root.mapScale)
        color: root.kind === "wall" ? Qt.alpha(Theme.onSurface, 0.65)
             : root.kind === "label" ? "transparent"
             : Qt.alpha(Theme.tertiaryContainer, 0.35)
        border.width: root.selected ? 3 : root.area ? 1 : 0
        border.color: root.selected ? Theme.primary : Theme.outlineVariant
    }
    Label {
        textFormat: Text.PlainText
        objectName: "text"
        anchors.fill: parent
        anchors.margins: root.area ? FloorMap.zoneInset(root.mapScale) : 0
        visible: root.kind !== "wall" && text !== ""
        text: root.zone.label || ""
        horizontalAlignment: root.area ? Text.AlignLeft : Text.AlignHCenter
        verticalAlignment: root.area ? Text.AlignTop : Text.AlignVCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.pixelSize: FloorMap.zoneTextSize(root.mapScale)
        font.weight: Font.DemiBold
        color: Theme.onSurfaceVariant
    }
}
