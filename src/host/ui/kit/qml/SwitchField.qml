import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// A switch with its label; without `enabled` changes (no owner listening) it is greyed.
AbstractButton {
    id: root
    property string label
    property bool value: false
    property bool editable: true
    signal toggledTo(bool value)
    enabled: editable
    padding: 8
    implicitWidth: Math.min(row.implicitWidth, 260) + 16
    implicitHeight: row.implicitHeight + 16
    background: Rectangle {
        FocusRing { control: root }
        radius: 10
        color: root.hovered ? Theme.faint : "transparent"
    }
    contentItem: RowLayout {
        id: row
        spacing: 12
        Switch {
            id: toggle
            checked: root.value
            enabled: root.editable
            // The field is the one Tab stop; the switch inside only draws and takes the pointer.
            focusPolicy: Qt.NoFocus
            padding: 0
            onToggled: { checked = Qt.binding(() => root.value); root.toggledTo(!root.value) }
            // Our own track and thumb: the style's thumb is drawn through an effect layer that
            // some renderers leave out.
            indicator: Rectangle {
                implicitWidth: 44
                implicitHeight: 24
                x: toggle.leftPadding
                y: (toggle.height - height) / 2
                radius: height / 2
                color: toggle.checked ? (toggle.enabled ? Theme.primary : Theme.disabled) : Theme.surfaceContainerHighest
                border.width: toggle.checked ? 0 : 2
                border.color: toggle.enabled ? Theme.outline : Theme.disabled
                Rectangle {
                    property real side: toggle.checked || toggle.pressed ? 18 : 12
                    width: side
                    height: side
                    radius: side / 2
                    anchors.verticalCenter: parent.verticalCenter
                    x: toggle.checked ? parent.width - side - 3 : 6
                    color: toggle.checked ? (toggle.enabled ? Theme.onPrimary : Theme.card)
                         : toggle.enabled ? Theme.outline : Theme.disabled
                    Behavior on x { enabled: !Theme.reduceMotion; NumberAnimation { duration: 150 } }
                    Behavior on side { enabled: !Theme.reduceMotion; NumberAnimation { duration: 150 } }
                }
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.label
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMedium
            color: root.editable ? Theme.onSurface : Theme.disabled
        }
    }
    onClicked: toggledTo(!value)
}
