import QtQuick

// Now, renewed every second, for the clocks that run on screen.
Timer {
    property date now: new Date()
    interval: 1000
    running: true
    repeat: true
    onTriggered: now = new Date()
}
