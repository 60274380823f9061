import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// One row of the This device card: an icon, a title and under it a control or a hint.
RowLayout {
    id: root
    property string icon
    property string title
    property string hint
    default property alias control: holder.data

    spacing: 16
    Icon {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 2
        name: root.icon
        size: 22
        color: Theme.onSurface
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.title
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyLarge
            font.weight: Font.Medium
            color: Theme.onSurface
        }
        MutedText {
            Layout.fillWidth: true
            visible: root.hint !== ""
            text: root.hint
        }
        Item {
            id: holder
            Layout.fillWidth: true
            visible: children.length > 0
            implicitHeight: children.length > 0 ? Math.max(40, children[0].implicitHeight) : 0
        }
    }
}
