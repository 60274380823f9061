import QtQuick
import QtQuick.Controls

// Eats the presses of the next moment over the whole window: the rest of a double click whose
// first click opened or closed a dialog lands nowhere instead of on what lies under the pointer.
Popup {
    id: root
    objectName: "doubleClickGuard"
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: false
    dim: false
    focus: false
    z: 10000
    closePolicy: Popup.NoAutoClose
    enter: null
    exit: null
    background: null
    contentItem: MouseArea {
        acceptedButtons: Qt.AllButtons
    }

    function hold() {
        ending.restart()
        open()
    }

    Timer {
        id: ending
        interval: Qt.styleHints.mouseDoubleClickInterval
        onTriggered: root.close()
    }
}
