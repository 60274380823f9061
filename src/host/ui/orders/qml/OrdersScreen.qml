import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Orders

// The Orders page: the orders to do on the board or in columns, or every open order. Each view
// keeps its own list and scroll place while the other is shown.
HostPage {
    id: root
    property bool toDoOnly: true
    title: Texts.hs("Orders")
    actions: [
        PauseOrderingSwitch {}
    ]
    header: Row {
        spacing: 4
        // The buttons stay while the count changes: only the To do text follows it.
        Repeater {
            model: [true, false]
            PlainButton {
                id: segment
                required property bool modelData
                readonly property bool toDo: modelData
                readonly property bool chosen: toDo === root.toDoOnly
                objectName: toDo ? "toDoSegment" : "allSegment"
                flat: true
                implicitHeight: 40
                leftPadding: 20
                rightPadding: 20
                text: !toDo ? Texts.hs("All open tables")
                    : toDoList.toDoCount > 0 ? Texts.hs("To do") + " · " + toDoList.toDoCount : Texts.hs("To do")
                onClicked: root.toDoOnly = toDo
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
        id: toDoList
        view: OrderList.View.toDo
    }
    OrderList {
        id: allList
        view: OrderList.View.all
    }

    body: Item {
        id: body
        readonly property OrderList shown: root.toDoOnly ? toDoList : allList
        readonly property bool ready: !shown.loading && shown.error === ""
        BusyIndicator {
            anchors.centerIn: parent
            visible: body.shown.loading
            running: visible
        }
        Label {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 64)
            visible: !body.shown.loading && body.shown.error !== ""
            text: body.shown.error
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.error
        }
        EmptyState {
            anchors.fill: parent
            visible: body.ready && body.shown.count === 0
            icon: "receipt_long"
            title: root.toDoOnly ? Texts.hs("Nothing to do right now") : Texts.hs("No orders")
        }
        Loader {
            readonly property bool wide: width >= OrderRules.boardMinWidth
            objectName: "toDoView"
            anchors.fill: parent
            anchors.bottomMargin: wide ? 24 : 0
            visible: root.toDoOnly && body.ready && toDoList.count > 0
            active: visible || item !== null
            sourceComponent: wide ? board : toDoColumns
        }
        OrderColumns {
            objectName: "allView"
            anchors.fill: parent
            visible: !root.toDoOnly && body.ready && allList.count > 0
            orders: allList
        }
    }

    Component {
        id: board
        OrdersBoard {}
    }
    Component {
        id: toDoColumns
        OrderColumns {
            orders: toDoList
        }
    }
}
