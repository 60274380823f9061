import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A waiting page: a spinner and what the host is doing.
Item {
    id: root
    property string message

    Column {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 48)
        spacing: 16
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: true
        }
        Label {
            textFormat: Text.PlainText
            width: parent.width
            text: root.message
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyLarge
            color: Theme.onSurface
        }
    }
}
