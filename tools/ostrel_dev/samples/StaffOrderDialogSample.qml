import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Order
import Ostrel.Samples

Item {
    StaffOrderDialog {
        id: dialog
        parent: Overlay.overlay
        model: SampleOrders.staffOrder()
    }
    Component.onCompleted: dialog.open()
}
