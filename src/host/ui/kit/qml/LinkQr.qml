import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A link's QR code in a square; a spinner while the link or its picture is on its way, none once
// the picture could not be made.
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
        running: root.link === "" || picture.status === Image.Loading
        visible: running
    }
}
