import QtQuick
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Orders

// The orders to do in three lanes side by side: new, in the kitchen, ready to serve.
RowLayout {
    spacing: 24
    OrderLaneView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        title: Texts.hs("New")
        tone: Theme.lineStatusColor("pending")
        view: OrderList.View.newLane
    }
    OrderLaneView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        title: Texts.hs("In the kitchen")
        tone: Theme.lineStatusColor("preparing")
        view: OrderList.View.kitchenLane
    }
    OrderLaneView {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredWidth: 1
        title: Texts.hs("Ready to serve")
        tone: Theme.lineStatusColor("ready")
        view: OrderList.View.readyLane
    }
}
