import QtQuick
import Ostrel.Kit
import Ostrel.Printers

// The QR codes tab as the Menu page shows it.
HostPage {
    anchors.fill: parent
    title: Texts.hs("QR codes")
    body: QrSection {}
}
