import QtQuick
import QtQuick.Controls

// A Material icon by its name ("room_service", "close").
Label {
    textFormat: Text.PlainText
    property string name
    property real size: 20
    text: name
    font.family: "Material Icons"
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
