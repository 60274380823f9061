import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// An icon button in an outline, with its tooltip.
KitIconButton {
    id: root
    background: Rectangle {
        radius: 20
        color: root.down ? Theme.tint(Theme.primary, "transparent", 0.14)
             : root.hovered ? Theme.tint(Theme.primary, "transparent", 0.08) : "transparent"
        border.width: 1
        border.color: root.enabled ? Theme.outline : Theme.edge
    }
}
