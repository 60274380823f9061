import QtQuick
import Ostrel.Settings

// The Settings page on its first tab, over the host's sample restaurant.
SettingsScreen {
    anchors.fill: parent
}
