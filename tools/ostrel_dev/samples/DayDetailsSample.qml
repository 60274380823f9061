import QtQuick
import QtQuick.Controls
import Ostrel.Reports

// The day details of today over the host's sample month of sales.
Item {
    readonly property bool shotReady: sales.canUseDay
    ReportsScreenModel {
        id: sales
    }
    DayDetails {
        id: dialog
        parent: Overlay.overlay
        details: sales.canUseDay ? sales.dayDetails() : ({})
    }
    Component.onCompleted: dialog.open()
}
