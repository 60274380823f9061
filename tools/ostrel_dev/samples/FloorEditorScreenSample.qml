import QtQuick
import Ostrel.Floor

// The floor editor with nothing selected: the help beside the floor.
FloorEditorScreen {
    readonly property bool shotReady: editor.loaded
    anchors.fill: parent
}
