import QtQuick
import QtQuick.Layouts
import Ostrel.Kit

// Panels side by side from 1000 px, stacked below; shares of the free space by flex factor.
Item {
    id: root
    property list<Item> panels
    property var flex: []
    property bool fill: false
    readonly property bool wide: width >= 1000
    implicitHeight: grid.implicitHeight + 32

    GridLayout {
        id: grid
        width: root.width
        height: root.fill ? root.height - 32 : implicitHeight
        columns: root.wide ? Math.max(1, root.panels.length) : 1
        columnSpacing: 24
        rowSpacing: 24
    }
    function place() {
        for (let i = 0; i < panels.length; ++i) {
            const factor = flex.length > i ? flex[i] : 1
            const panel = panels[i]
            panel.parent = grid
            panel.Layout.fillWidth = true
            panel.Layout.preferredWidth = wide || fill ? factor * 1000 : -1
            panel.Layout.fillHeight = fill
            panel.Layout.preferredHeight = fill && !wide ? factor * 1000 : -1
            panel.Layout.alignment = Qt.AlignTop
        }
    }
    onPanelsChanged: place()
    onWideChanged: place()
    Component.onCompleted: place()
}
