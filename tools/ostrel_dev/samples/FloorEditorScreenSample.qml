import QtQuick
import Ostrel.Floor

// The floor editor with nothing selected: the help beside the floor.
FloorEditorScreen {
    anchors.fill: parent
}
