import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Menu

Item {
    MenuFileChoice {
        id: dialog
        parent: Overlay.overlay
        folder: "/home/saraa/Downloads"
        files: [{name: "menu-2026-03-01-0905.ostrel.json", path: "/home/saraa/Downloads/menu-2026-03-01-0905.ostrel.json"},
                {name: "old-menu.dorvane.json", path: "/home/saraa/Downloads/old-menu.dorvane.json"}]
    }
    Component.onCompleted: dialog.open()
}
