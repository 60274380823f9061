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
    Component.onCompleted: { dialog.open(); dialog.tabs.currentIndex = 1; dialog.model.hours = true; dialog.model.dates = true }
}
