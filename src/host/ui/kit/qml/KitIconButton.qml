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
    PlainToolTip {
        visible: root.hovered && root.tip !== ""
        text: root.tip
    }
}
