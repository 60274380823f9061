import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Orders

// Full order cards dealt over one to three columns: card i goes to column i mod n.
ScrollView {
    id: root
    property OrderList orders
    readonly property int columns: OrderRules.columnCount(availableWidth)
    readonly property real columnWidth: (availableWidth - (columns - 1) * 12) / columns
    contentWidth: availableWidth

    Row {
        spacing: 12
        bottomPadding: 32
        Repeater {
            model: root.columns
            Column {
                id: column
                required property int index
                width: root.columnWidth
                Repeater {
                    model: root.orders
                    Item {
                        id: slot
                        required property string orderId
                        required property int index
                        readonly property bool mine: index % root.columns === column.index
                        visible: mine
                        width: column.width
                        height: mine && card.item ? card.item.implicitHeight + 12 : 0
                        Loader {
                            id: card
                            width: parent.width
                            active: slot.mine
                            sourceComponent: OrderCard {
                                orderId: slot.orderId
                            }
                        }
                    }
                }
            }
        }
    }
}
