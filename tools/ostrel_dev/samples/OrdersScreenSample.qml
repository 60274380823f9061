import QtQuick
import Ostrel.Orders

// The Orders page over the host's open orders.
OrdersScreen {
    anchors.fill: parent
}
