import QtQuick
import Ostrel.Shell
import Ostrel.App

// The application's root: the host's screens, with the theme's changes faded in.
Item {
    HostRoot {
        anchors.fill: parent
    }
    ThemeFade {
        anchors.fill: parent
    }
}
