import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A pop-up menu on the theme's card, in light and dark alike; its entries draw their text as it stands.
Menu {
    id: root
    topPadding: 6
    bottomPadding: 6
    delegate: PlainMenuItem {}
    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 44
        color: Theme.card
        radius: 12
        border.color: Theme.outlineVariant
    }
}
