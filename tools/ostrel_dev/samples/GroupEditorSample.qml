import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Menu
import Ostrel.Samples

Item {
    GroupEditor {
        id: dialog
        parent: Overlay.overlay
        model: SampleMenu.groupEditor()
    }
    Component.onCompleted: dialog.open()
}
