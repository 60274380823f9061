import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Menu
import Ostrel.Samples

Item {
    FlashSaleDialog {
        id: dialog
        parent: Overlay.overlay
        model: SampleMenu.flashSale()
    }
    Component.onCompleted: dialog.open()
}
