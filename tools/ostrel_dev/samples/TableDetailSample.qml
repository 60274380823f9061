import QtQuick
import Ostrel.Table
import Ostrel.Samples

// Table 4 with table 5 joined to it, wanting the bill: requests, orders and the bill panel.
TableDetail {
    anchors.fill: parent
    tableId: SampleTables.idOf("4")
}
