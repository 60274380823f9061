import QtQuick
import Ostrel.Settings

// The Settings page on its tab number 3 (from 0), over the host's sample restaurant.
SettingsScreen {
    id: page
    anchors.fill: parent
    Component.onCompleted: page.header.currentIndex = 3
}
