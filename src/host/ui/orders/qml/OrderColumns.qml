import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Orders

// Full order cards dealt over one to three columns; a card keeps its column while others come and
// go. The columns scroll together as one page and each makes only the cards in sight.
ScrollView {
    id: root
    property OrderList orders
    readonly property int columns: OrderRules.columnCount(availableWidth)
    readonly property real columnWidth: (availableWidth - (columns - 1) * 12) / columns
    readonly property Flickable page: contentItem
    property real tallest: 0
    contentWidth: availableWidth
    contentHeight: tallest + 32

    function measure() {
        let most = 0
        for (let i = 0; i < views.count; ++i) {
            const view = views.itemAt(i)
            if (view)
                most = Math.max(most, view.contentHeight)
        }
        tallest = most
    }

    Binding {
        target: root.orders
        property: "columns"
        value: root.columns
    }

    Row {
        // Stays in sight while the page scrolls: the columns move their cards instead.
        y: root.page.contentY
        height: root.availableHeight
        spacing: 12
        Repeater {
            id: views
            model: root.columns
            onItemRemoved: root.measure()
            ListView {
                id: column
                required property int index
                width: root.columnWidth
                height: parent.height
                interactive: false
                clip: true
                reuseItems: true
                currentIndex: -1
                highlightFollowsCurrentItem: false
                spacing: 12
                contentY: originY + root.page.contentY
                model: OrderColumnList {
                    source: root.orders
                    column: column.index
                }
                delegate: OrderCard {
                    width: ListView.view.width
                }
                onContentHeightChanged: root.measure()
                Component.onCompleted: root.measure()
            }
        }
    }
}
