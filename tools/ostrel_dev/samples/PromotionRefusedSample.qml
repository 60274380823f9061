import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Menu
import Ostrel.Samples

// The promotion editor after "Save" with nothing off: the refusal stands above the dialog.
Item {
    PromotionEditor {
        id: dialog
        parent: Overlay.overlay
        model: SampleMenu.promotionEditor()
    }
    Component.onCompleted: {
        dialog.open()
        dialog.model.setName({en: "Happy hour"})
        dialog.model.value = ""
        dialog.footerItems[dialog.footerItems.length - 1].clicked()
    }
}
