import QtQuick
import Ostrel.Kit

// The theme's focus ring, declared inside a control's background: shown around the control while
// the keys (not the pointer) gave it the focus. A plain item that only keys can focus shows it
// while it has the focus.
Rectangle {
    objectName: "focusRing"
    property Item control
    anchors.fill: parent
    anchors.margins: -3
    radius: (parent && parent.radius !== undefined ? parent.radius : 8) + 3
    color: "transparent"
    border.color: Theme.focusRing
    border.width: 2
    visible: control !== null && (control.visualFocus !== undefined ? control.visualFocus === true : control.activeFocus)
}
