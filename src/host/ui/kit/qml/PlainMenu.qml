import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ostrel.Kit

// A pop-up menu on the theme's card, in light and dark alike; its entries draw their text as it
// stands. It opens as wide as its widest entry, up to the window, and stays inside the window,
// scrolling when it is taller; while it is open, its button's tooltip stays closed.
Menu {
    id: root
    // A pop-up takes the style's colours from its window, not from the screen it opens over.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.primary
    Material.primary: Theme.primary
    topPadding: 6
    bottomPadding: 6
    margins: PageLayout.popupMargin
    delegate: PlainMenuItem {}
    onAboutToShow: {
        let widest = 0
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            if (entry)
                widest = Math.max(widest, entry.implicitWidth)
        }
        const room = parent && parent.Window.window ? parent.Window.width - 2 * PageLayout.popupMargin : widest
        width = Math.min(room, Math.max(implicitBackgroundWidth, widest + leftPadding + rightPadding))
        PageLayout.popupOpened(root)
    }
    onClosed: PageLayout.popupClosed(root)
    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 44
        color: Theme.card
        radius: 12
        border.color: Theme.outlineVariant
    }
}
