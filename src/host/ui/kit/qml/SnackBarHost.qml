import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// Shows the snack bar that SnackBars holds, at the bottom of the window.
Rectangle {
    id: root
    visible: SnackBars.shown
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 24
    width: SnackBars.error ? Math.min(parent.width - 48, Math.max(344, row.implicitWidth + 32)) : Math.min(460, parent.width - 48)
    height: row.implicitHeight + 28
    radius: 10
    color: SnackBars.error ? Theme.error : Theme.inverseSurface
    z: 1000

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 14
        anchors.leftMargin: 16
        spacing: 12
        Icon {
            visible: SnackBars.icon !== ""
            name: SnackBars.icon
            size: 20
            color: Theme.onInverseSurface
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: SnackBars.text
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMedium
            color: SnackBars.error ? "white" : Theme.onInverseSurface
        }
    }
    Timer {
        running: SnackBars.shown
        interval: SnackBars.durationMs
        property int serial: SnackBars.serial
        onSerialChanged: if (running) restart()
        onTriggered: SnackBars.dismiss()
    }
}
