import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Bill
import Ostrel.Samples

Rectangle {
    color: Theme.background
    PaymentList {
        x: 24
        y: 24
        width: 440
        model: SampleBill.payments()
    }
}
