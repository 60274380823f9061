import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Printers

// The printers section as the settings page shows it.
HostPage {
    anchors.fill: parent
    title: Texts.hs("Printers")
    scroll: true
    body: Column {
        PrintersSection {
            width: parent.width
        }
    }
}
