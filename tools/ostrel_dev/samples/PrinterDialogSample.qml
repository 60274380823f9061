import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Printers
import Ostrel.Samples

Item {
    PrinterDialog {
        id: dialog
        parent: Overlay.overlay
        draft: SamplePrinters.draft()
    }
    Component.onCompleted: dialog.open()
}
