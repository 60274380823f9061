import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A dot in the tone's colour and the tone's name.
Row {
    id: root
    property color tone
    property string label
    spacing: 6

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        radius: 5
        color: Theme.statusMark(root.tone)
    }
    MutedText {
        anchors.verticalCenter: parent.verticalCenter
        small: true
        wrapMode: Text.NoWrap
        text: root.label
    }
}
