import QtQuick
import Ostrel.Kit
import Ostrel.Orders

// Full order cards dealt over one to three columns; a card keeps its column while others come and
// go, and only the cards in sight are made.
MasonryView {
    id: root
    property OrderList orders
    model: orders
    keyRole: "orderId"
    columnRole: "column"
    columns: OrderRules.columnCount(availableWidth)
    columnSpacing: 12

    Binding {
        target: root.orders
        property: "columns"
        value: root.columns
    }

    delegate: OrderCard {
        id: card
        required property var key
        required property real atX
        required property real atY
        required property real span
        orderId: key
        x: atX
        y: atY
        width: span
        onHeightChanged: root.measured(key, height)
        Component.onCompleted: root.measured(key, height)
    }
}
