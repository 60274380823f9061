import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// The host could not start: the error's own text and "Try again".
Item {
    id: root
    property string error
    signal retry()

    Column {
        anchors.centerIn: parent
        width: Math.min(560, root.width - 64)
        spacing: 0
        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "error_outline"
            size: 48
            color: Theme.error
        }
        Item { width: 1; height: 12 }
        Label {
            textFormat: Text.PlainText
            width: parent.width
            text: Texts.hs("The host could not start")
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Theme.titleLarge
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
        Item { width: 1; height: 8 }
        Label {
            textFormat: Text.PlainText
            width: parent.width
            text: root.error
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMedium
            color: Theme.onSurface
        }
        Item { width: 1; height: 24 }
        FilledButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.hs("Try again")
            onClicked: root.retry()
        }
    }
}
