import QtQuick
import QtQuick.Controls
import Ostrel.Kit

Item {
    id: root
    property string icon
    property string title
    property string message
    implicitWidth: column.implicitWidth + 64
    implicitHeight: column.implicitHeight + 64

    Column {
        id: column
        anchors.centerIn: parent
        // The texts' own widths: a column is as wide as its children, which take its width.
        width: Math.min(Math.max(56, title.implicitWidth, message.implicitWidth), root.width - 64)
        spacing: 0
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.icon
            size: 56
            color: Theme.primary
            opacity: 0.7
        }
        Item { width: 1; height: 16 }
        Label {
            id: title
            textFormat: Text.PlainText
            width: parent.width
            text: root.title
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Theme.titleLarge
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
        MutedText {
            id: message
            visible: root.message !== ""
            topPadding: 8
            width: parent.width
            text: root.message
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
