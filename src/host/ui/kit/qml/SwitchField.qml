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
        radius: 10
        color: root.hovered ? Theme.faint : "transparent"
    }
    contentItem: RowLayout {
        id: row
        spacing: 12
        Switch {
            checked: root.value
            enabled: root.editable
            onToggled: { checked = Qt.binding(() => root.value); root.toggledTo(!root.value) }
        }
        Label {
            Layout.fillWidth: true
            text: root.label
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMedium
            color: root.editable ? Theme.onSurface : Theme.disabled
        }
    }
    onClicked: toggledTo(!value)
}
