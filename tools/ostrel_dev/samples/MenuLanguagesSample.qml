import QtQuick
import Ostrel.Settings

// The Settings page's Restaurant tab scrolled to its end, with the menu languages list open.
SettingsScreenOnTab {
    id: page
    tab: 0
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
    Timer {
        interval: 500
        running: true
        onTriggered: {
            const field = page.named(page, "menuLanguages")
            for (let up = field.parent; up; up = up.parent) {
                if (up.contentHeight !== undefined && up.contentY !== undefined && up.contentHeight > up.height) {
                    up.contentY = up.contentHeight - up.height
                    break
                }
            }
            field.clicked()
        }
    }
}
