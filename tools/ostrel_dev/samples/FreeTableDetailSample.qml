import QtQuick
import Ostrel.Table
import Ostrel.Samples

// Table 1, free, with a phone at it: seat guests, order directly or clear it.
TableDetail {
    anchors.fill: parent
    tableId: SampleTables.idOf("1")
}
