import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Bill
import Ostrel.Samples

// The whole rest paid in cash to the coin: no status line, its place kept.
Item {
    PaymentDialog {
        id: dialog
        parent: Overlay.overlay
        model: SampleBill.payment()
    }
    Component.onCompleted: { dialog.model.setWayIndex(0); dialog.open() }
}
