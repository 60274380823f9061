import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Bill
import Ostrel.Samples

Item {
    PaymentDialog {
        id: dialog
        parent: Overlay.overlay
        model: SampleBill.payment()
    }
    Component.onCompleted: dialog.open()
}
