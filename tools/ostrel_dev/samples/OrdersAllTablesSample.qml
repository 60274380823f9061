import QtQuick
import Ostrel.Orders

// The Orders page showing every open order of all tables.
OrdersScreen {
    anchors.fill: parent
    toDoOnly: false
}
