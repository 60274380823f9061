import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Host

// A staff alert at the bottom of the screen with "Open", which leads to its page.
Rectangle {
    id: root
    required property ShellModel shell
    readonly property int displayMs: 4000
    visible: shell.alertShown
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: 24
    width: Math.min(parent.width - 48, Math.max(344, row.implicitWidth + 32))
    height: row.implicitHeight + 24
    radius: 10
    color: Theme.inverseSurface
    z: 1000

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        anchors.leftMargin: 16
        spacing: 12
        Icon {
            name: root.shell.alertIcon
            size: 22
            color: Theme.onInverseSurface
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.shell.alertText
            wrapMode: Text.Wrap
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: Theme.onInverseSurface
        }
        PlainButton {
            id: open
            flat: true
            text: Texts.hs("Open")
            contentItem: Label {
                textFormat: Text.PlainText
                text: open.text
                font.pixelSize: Theme.labelLarge
                font.weight: Font.Bold
                color: Theme.inversePrimary
            }
            onClicked: root.shell.openAlert()
        }
    }
    Timer {
        running: root.shell.alertShown
        interval: root.displayMs
        property int serial: root.shell.alertSerial
        onSerialChanged: if (running) restart()
        onTriggered: root.shell.dismissAlert()
    }
}
