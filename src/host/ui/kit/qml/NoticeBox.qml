import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

Rectangle {
    id: root
    property string icon
    property string text
    property color tone: Theme.primary
    implicitHeight: row.implicitHeight + 24
    radius: 10
    color: Theme.tint(tone, Theme.card, 0.10)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 12
        Icon {
            Layout.alignment: Qt.AlignTop
            name: root.icon
            size: 20
            color: Theme.statusText(root.tone)
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            text: root.text
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMedium
            color: Theme.onSurface
        }
    }
}
