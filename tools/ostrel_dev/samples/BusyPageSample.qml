import QtQuick
import Ostrel.Kit
import Ostrel.Host

BusyPage {
    anchors.fill: parent
    message: Texts.hs("Starting host…")
}
