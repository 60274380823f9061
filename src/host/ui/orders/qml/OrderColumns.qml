import QtQuick
import Ostrel.Kit
import Ostrel.Orders

// Full order cards dealt over one to three columns in the list's order, a new card to the shortest
// column, where it stays; only the cards in sight are made.
MasonryView {
    id: root
    property OrderList orders
    model: orders
    keyRole: "orderId"
    columns: OrderRules.columnCount(width)
    columnSpacing: 12
    bottomSpace: 32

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
