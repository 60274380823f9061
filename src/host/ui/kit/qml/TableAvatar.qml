import QtQuick
import QtQuick.Controls
import Ostrel.Kit

Rectangle {
    id: root
    property string label
    property string icon
    property color tone: Theme.primary
    property real size: 20
    implicitWidth: 2 * size
    implicitHeight: 2 * size
    radius: size
    color: Theme.tint(tone, Theme.card, 0.16)

    Icon {
        visible: root.icon !== ""
        anchors.centerIn: parent
        name: root.icon
        size: root.size
        color: Theme.statusText(root.tone)
    }
    Label {
        textFormat: Text.PlainText
        visible: root.icon === ""
        anchors.centerIn: parent
        // A long label shrinks to fit the circle, and is cut once it is as small as it may get.
        width: 2 * root.size - 6
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        elide: Text.ElideRight
        text: root.label
        font.pixelSize: Theme.labelLarge
        font.weight: Font.Bold
        color: Theme.statusText(root.tone)
    }
}
