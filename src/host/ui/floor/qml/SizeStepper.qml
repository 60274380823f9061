import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// A label, minus, the value and plus; a press asks for the value changed by one step.
RowLayout {
    id: root
    property string label
    property int value
    signal stepped(int by)
    spacing: 4

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: root.label
        color: Theme.onSurface
        elide: Text.ElideRight
    }
    KitIconButton {
        iconName: "remove"
        tip: root.label
        onClicked: root.stepped(-1)
    }
    Label {
        textFormat: Text.PlainText
        Layout.preferredWidth: 44
        horizontalAlignment: Text.AlignHCenter
        text: root.value
        color: Theme.onSurface
        font.weight: Font.Medium
    }
    KitIconButton {
        iconName: "add"
        tip: root.label
        onClicked: root.stepped(1)
    }
}
