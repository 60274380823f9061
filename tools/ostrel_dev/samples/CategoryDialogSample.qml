import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Menu
import Ostrel.Samples

// The first category with its hours on and every menu language's name shown.
Item {
    CategoryDialog {
        id: dialog
        parent: Overlay.overlay
        model: SampleMenu.categoryDialog()
    }
    function named(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = named(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    Component.onCompleted: {
        dialog.model.scheduled = true
        dialog.open()
        named(dialog.contentItem, "name").open = true
    }
}
