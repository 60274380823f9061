import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// Panels side by side from 1000 px, sharing the free space by flex factor. Below, they stack:
// with `fill` each keeps `stackedHeight` (or its own taller height) and the row scrolls.
Item {
    id: root
    property list<Item> panels
    property var flex: []
    property bool fill: false
    // Room for a panel's header, its input and its first rows, and no taller than the view.
    property real stackedHeight: Math.max(360, Math.min(480, height - 32))
    readonly property bool wide: width >= 1000
    readonly property bool scrolls: fill && !wide
    implicitHeight: grid.implicitHeight + 32

    ScrollView {
        id: view
        objectName: "panelRowScroll"
        anchors.fill: parent
        contentWidth: availableWidth
        contentHeight: root.scrolls ? grid.implicitHeight + 32 : availableHeight
        // Only a stacked row scrolls; otherwise the wheel goes on to whatever holds the row.
        ScrollBar.vertical.policy: root.scrolls ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff
        Component.onCompleted: contentItem.interactive = Qt.binding(() => root.scrolls)

        GridLayout {
            id: grid
            width: view.availableWidth
            height: root.fill && root.wide ? view.availableHeight - 32 : implicitHeight
            columns: root.wide ? Math.max(1, root.panels.length) : 1
            columnSpacing: 24
            rowSpacing: 24
        }
    }
    function place() {
        for (let i = 0; i < panels.length; ++i) {
            const factor = flex.length > i ? flex[i] : 1
            const panel = panels[i]
            panel.parent = grid
            panel.Layout.fillWidth = true
            panel.Layout.preferredWidth = wide || fill ? factor * 1000 : -1
            panel.Layout.fillHeight = fill && wide
            panel.Layout.preferredHeight = Qt.binding(() => scrolls ? Math.max(stackedHeight, panel.implicitHeight) : -1)
            panel.Layout.alignment = Qt.AlignTop
        }
    }
    onPanelsChanged: place()
    onWideChanged: place()
    Component.onCompleted: place()
}
