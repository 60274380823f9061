import QtQuick
import QtQuick.Controls
import Ostrel.Kit

ToolButton {
    id: root
    property string iconName
    property string tip
    implicitWidth: 40
    implicitHeight: 40
    contentItem: Icon {
        name: root.iconName
        size: 20
        color: root.enabled ? Theme.onSurface : Theme.disabled
    }
    FocusRing { control: root }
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
