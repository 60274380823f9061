import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Orders

// The Orders page: the orders to do on the board or in columns, or every open order.
HostPage {
    id: root
    property bool toDoOnly: true
    title: Texts.hs("Orders")
    actions: [
        PauseOrderingSwitch {}
    ]
    header: Row {
        spacing: 4
        Repeater {
            model: [
                {toDo: true, text: orderList.toDoCount > 0 ? Texts.hs("To do") + " · " + orderList.toDoCount : Texts.hs("To do")},
                {toDo: false, text: Texts.hs("All open tables")}
            ]
            PlainButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool chosen: modelData.toDo === root.toDoOnly
                objectName: modelData.toDo ? "toDoSegment" : "allSegment"
                flat: true
                implicitHeight: 40
                leftPadding: 20
                rightPadding: 20
                text: modelData.text
                onClicked: root.toDoOnly = modelData.toDo
                contentItem: Label {
                    textFormat: Text.PlainText
                    text: segment.text
                    font.pixelSize: Theme.labelLarge
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Rectangle {
                    FocusRing { control: segment }
                    color: segment.chosen ? Theme.tint(Theme.primary, Theme.card, 0.2) : "transparent"
                    border.color: Theme.outline
                    border.width: 1
                    radius: 20
                }
            }
        }
    }

    OrderList {
        id: orderList
        view: root.toDoOnly ? OrderList.View.toDo : OrderList.View.all
    }

    body: Item {
        BusyIndicator {
            anchors.centerIn: parent
            visible: orderList.loading
            running: visible
        }
        Label {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 64)
            visible: !orderList.loading && orderList.error !== ""
            text: orderList.error
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.error
        }
        EmptyState {
            anchors.fill: parent
            visible: !orderList.loading && orderList.error === "" && orderList.count === 0
            icon: "receipt_long"
            title: root.toDoOnly ? Texts.hs("Nothing to do right now") : Texts.hs("No orders")
        }
        Loader {
            anchors.fill: parent
            anchors.bottomMargin: root.toDoOnly && width >= OrderRules.boardMinWidth ? 24 : 0
            visible: !orderList.loading && orderList.error === "" && orderList.count > 0
            active: visible
            sourceComponent: root.toDoOnly && width >= OrderRules.boardMinWidth ? board : columns
        }
    }

    Component {
        id: board
        OrdersBoard {}
    }
    Component {
        id: columns
        OrderColumns {
            orders: orderList
        }
    }
}
