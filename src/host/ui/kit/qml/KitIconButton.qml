import QtQuick
import QtQuick.Controls
import Ostrel.Kit

ToolButton {
    id: root
    // Enter presses a focused button, as Space does.
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    property string iconName
    property string tip
    implicitWidth: 40
    implicitHeight: 40
    contentItem: Icon {
        name: root.iconName
        size: 20
        color: root.enabled ? Theme.onSurface : Theme.disabled
    }
    // A round tint in place of the style's ripple, which strays from the button.
    background: Rectangle {
        radius: 20
        color: root.down ? Theme.tint(Theme.onSurface, "transparent", 0.14)
             : root.hovered ? Theme.tint(Theme.onSurface, "transparent", 0.08) : "transparent"
    }
    // Outside the background, which callers restyle.
    FocusRing {
        radius: 23
        control: root
    }
    // Made while the pointer rests on the button: rows of icon buttons would each carry a pop-up.
    Loader {
        active: root.hovered && root.tip !== ""
        sourceComponent: PlainToolTip {
            parent: root
            visible: true
            text: root.tip
        }
    }
}
