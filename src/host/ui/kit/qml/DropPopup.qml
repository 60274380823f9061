import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ostrel.Kit

// A pop-up that drops from the control it is declared in: below it, else above, else where the
// window has more room; placed again whenever its size changes while it is open.
Popup {
    id: root
    // A pop-up takes the style's colours from its window, not from the screen it opens over.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.primary
    Material.primary: Theme.primary
    readonly property Item control: parent
    readonly property size room: control && control.Window.window ? Qt.size(control.Window.width - 2 * margins, control.Window.height - 2 * margins)
                                                                  : Qt.size(Infinity, Infinity)
    modal: true
    dim: false
    focus: true
    margins: PageLayout.popupMargin
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    function place() {
        const at = PageLayout.dropPlace(control.mapToItem(null, 0, 0, control.width, control.height),
                                        Qt.size(width, height), Qt.size(control.Window.width, control.Window.height), 4)
        x = at.x
        y = at.y
    }
    onAboutToShow: {
        place()
        PageLayout.popupOpened(root)
    }
    onWidthChanged: if (visible) place()
    onHeightChanged: if (visible) place()
    onClosed: PageLayout.popupClosed(root)

    background: Rectangle {
        color: Theme.card
        radius: 12
        border.color: Theme.outlineVariant
    }
}
