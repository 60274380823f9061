import QtQuick
import Ostrel.Kit
import Ostrel.Host

BusyPage {
    readonly property bool shotReady: true
    anchors.fill: parent
    message: Texts.hs("Starting host…")
}
