import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Menu
import Ostrel.Samples

Item {
    PromotionEditor {
        id: dialog
        parent: Overlay.overlay
        model: SampleMenu.promotionEditor()
    }
    Component.onCompleted: dialog.open()
}
