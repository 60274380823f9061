import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Menu
import Ostrel.Samples

Item {
    ItemEditor {
        id: dialog
        parent: Overlay.overlay
        model: SampleMenu.itemEditor()
    }
    Component.onCompleted: { dialog.open(); dialog.tabs.currentIndex = 1 }
}
