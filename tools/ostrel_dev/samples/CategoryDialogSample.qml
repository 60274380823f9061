import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Menu
import Ostrel.Samples

Item {
    CategoryDialog {
        id: dialog
        parent: Overlay.overlay
        model: SampleMenu.categoryDialog()
    }
    Component.onCompleted: dialog.open()
}
