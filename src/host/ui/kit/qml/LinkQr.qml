import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A link's QR code in a square; a spinner until the picture is there.
Item {
    id: root
    property string link
    property real size: 120
    implicitWidth: size
    implicitHeight: size

    Image {
        id: picture
        anchors.fill: parent
        source: root.link === "" ? "" : "image://linkqr/" + encodeURIComponent(root.link)
        sourceSize: Qt.size(320, 320)
        fillMode: Image.PreserveAspectFit
        smooth: false
        asynchronous: true
        cache: true
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: picture.status !== Image.Ready
        visible: running
    }
}
