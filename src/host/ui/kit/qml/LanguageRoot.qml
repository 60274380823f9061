import QtQuick
import QtQuick.Controls.Material
import Ostrel.Kit

// Everything below is built again when the staff language changes, so no screen keeps
// texts of the old one.
Item {
    id: root
    property Component content
    property int builds: 0
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.primary
    Material.primary: Theme.primary
    Material.background: Theme.background
    Material.foreground: Theme.onSurface

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: root.content
        onLoaded: root.builds += 1
    }
    SnackBarHost {}
    Connections {
        target: Texts
        function onLanguageChanged() {
            loader.sourceComponent = null
            loader.sourceComponent = root.content
        }
    }
}
