import QtQuick
import Ostrel.Floor

// The floor editor with its first placed table selected: the table's properties and handle.
FloorEditorScreen {
    id: root
    property bool picked: false
    readonly property bool shotReady: picked
    anchors.fill: parent
    Connections {
        target: root.editor
        function onChanged() {
            if (root.picked || !root.editor.loaded || root.editor.placedTables.length === 0)
                return
            root.picked = true
            root.editor.pick("table", root.editor.placedTables[0].id)
        }
    }
}
