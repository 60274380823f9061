import QtQuick
import Ostrel.Host

StartErrorPage {
    anchors.fill: parent
    error: "No port to listen on: 80 and 8080 are both taken"
}
