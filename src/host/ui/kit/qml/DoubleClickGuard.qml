import QtQuick
import QtQuick.Controls

// Eats, for a moment, the presses at the spot of a click that opened or answered a dialog: the
// rest of that double click lands nowhere instead of on what the dialog put under the pointer,
// or left there as it went. Clicks elsewhere go through.
Popup {
    id: root
    objectName: "doubleClickGuard"
    // How far the second click of a double click may land from the first.
    readonly property real reach: Math.max(8, Qt.styleHints.mouseDoubleClickDistance)
    width: 2 * reach
    height: 2 * reach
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

    // Holds the spot `at`, in the coordinates of the guard's parent.
    function hold(at) {
        x = at.x - reach
        y = at.y - reach
        ending.restart()
        open()
    }

    Timer {
        id: ending
        interval: Qt.styleHints.mouseDoubleClickInterval
        onTriggered: root.close()
    }
}
