import QtQuick
import Ostrel.Settings

// The Settings page on one of its tabs (from 0; -1 for the last), over the host's sample
// restaurant. The tab's underline slides over to that tab; the picture waits until it is there.
SettingsScreen {
    id: page
    property int tab: 0
    property bool shotReady: false
    anchors.fill: parent
    Timer {
        interval: 1000
        running: true
        onTriggered: page.shotReady = true
    }
    Component.onCompleted: page.header.currentIndex = tab < 0 ? page.header.count - 1 : tab
}
