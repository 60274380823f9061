import QtQuick
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Reports

// The Sales tab's header actions as one group, so that they read left to right in this order
// both beside the description (where the page frame lays its actions out from the right) and
// under it.
Flow {
    id: root
    required property ReportsScreenModel model
    signal detailsAsked()

    // One line when it fits the room the page frame gives its actions, else wrapped.
    readonly property real lineWidth: {
        let sum = 0
        let shown = 0
        for (const button of [refresh, details, print, csv]) {
            if (button.visible) {
                sum += button.implicitWidth
                ++shown
            }
        }
        return sum + Math.max(0, shown - 1) * spacing
    }
    width: Math.min(lineWidth, parent && parent.Layout.maximumWidth > 0 ? parent.Layout.maximumWidth : lineWidth)
    spacing: 8

    OutlinedButton {
        id: refresh
        objectName: "refresh"
        iconName: "refresh"
        text: Texts.hs("Refresh")
        onClicked: root.model.refresh()
    }
    OutlinedButton {
        id: details
        objectName: "dayDetails"
        visible: root.model.period === 0
        text: Texts.hs("Day details")
        enabled: root.model.canUseDay
        onClicked: root.detailsAsked()
    }
    OutlinedButton {
        id: print
        objectName: "printDaySummary"
        visible: root.model.period === 0 && root.model.hasPrinter
        text: Texts.hs("Print day summary")
        enabled: root.model.canUseDay && !root.model.printing.busy
        onClicked: root.model.printDaySummary()
    }
    FilledButton {
        id: csv
        objectName: "exportCsv"
        iconName: "download"
        text: Texts.hs("Export CSV")
        enabled: root.model.canExport
        onClicked: root.model.exportCsv()
    }
}
