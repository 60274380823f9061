import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

RowLayout {
    id: root
    property string label
    property string value
    property bool emphasis: false
    property color valueColor: Theme.onSurface
    property bool muted: false
    property bool selectable: false
    spacing: 16

    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        text: root.label
        wrapMode: Text.Wrap
        font.pixelSize: root.emphasis ? Theme.titleMedium : Theme.bodyMedium
        font.weight: root.emphasis ? Font.DemiBold : Font.Normal
        color: root.muted && !root.emphasis ? Theme.muted : Theme.onSurface
    }
    Label {
        visible: !root.selectable
        textFormat: Text.PlainText
        Layout.alignment: Qt.AlignTop | Qt.AlignRight
        Layout.topMargin: 4
        horizontalAlignment: Text.AlignRight
        text: root.value
        font.pixelSize: root.emphasis ? Theme.titleMedium : Theme.bodyLarge
        font.weight: root.emphasis ? Font.Bold : Font.DemiBold
        color: root.valueColor
    }
    // The value as text staff can select and copy.
    TextEdit {
        visible: root.selectable
        Layout.alignment: Qt.AlignTop | Qt.AlignRight
        Layout.topMargin: 4
        horizontalAlignment: Text.AlignRight
        text: root.value
        textFormat: Text.PlainText
        readOnly: true
        selectByMouse: true
        font.pixelSize: root.emphasis ? Theme.titleMedium : Theme.bodyLarge
        font.weight: root.emphasis ? Font.Bold : Font.DemiBold
        color: root.valueColor
        selectionColor: Theme.primary
        selectedTextColor: Theme.onPrimary
    }
}
