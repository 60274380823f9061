import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Bill
import Ostrel.Samples

Item {
    DiscountDialog {
        id: dialog
        parent: Overlay.overlay
        model: SampleBill.discount()
    }
    Component.onCompleted: dialog.open()
}
