import QtQuick
import Ostrel.Reports

// The Sales tab on this month, over the host's sample month of sales.
ReportsScreen {
    anchors.fill: parent
    Component.onCompleted: model.choosePeriod(2)
}
