import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Order
import Ostrel.Samples

Item {
    DishPickerDialog {
        id: dialog
        parent: Overlay.overlay
        title: "Goes well with"
        menu: SampleOrders.menu()
        initial: SampleOrders.someDishIds()
    }
    Component.onCompleted: dialog.open()
}
