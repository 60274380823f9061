import QtQuick
import Ostrel.Kit
import Ostrel.Printers

// The QR codes section on a page of its own.
HostPage {
    anchors.fill: parent
    title: Texts.hs("QR codes")
    scroll: true
    body: QrSection {}
}
