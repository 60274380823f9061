import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Menu

Item {
    MenuImportChoice {
        id: dialog
        parent: Overlay.overlay
        fileName: "menu-2026-03-01-0905.ostrel.json"
    }
    Component.onCompleted: dialog.open()
}
