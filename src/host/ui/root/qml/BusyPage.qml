import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A waiting page: a spinner and what the host is doing.
Item {
    id: root
    property string message

    Column {
        anchors.centerIn: parent
        // As wide as the message on one line, when the page has the room.
        width: Math.max(spinner.implicitWidth, Math.min(caption.implicitWidth, root.width - 48))
        spacing: 16
        BusyIndicator {
            id: spinner
            anchors.horizontalCenter: parent.horizontalCenter
            running: true
        }
        Label {
            id: caption
            textFormat: Text.PlainText
            width: parent.width
            text: root.message
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.bodyLarge
            color: Theme.onSurface
        }
    }
}
