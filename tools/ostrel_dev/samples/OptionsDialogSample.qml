import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Order
import Ostrel.Samples

Item {
    OptionsDialog {
        id: dialog
        parent: Overlay.overlay
        title: "Buuz"
        choice: SampleOrders.optionsChoice()
    }
    Component.onCompleted: dialog.open()
}
