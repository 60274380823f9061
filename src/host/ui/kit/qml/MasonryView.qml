import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// Cards of unequal height dealt over columns that scroll as one page: row i of the model stands
// in column i mod n, and only the cards in or near sight are made. The delegate takes the roles
// of `MasonryLayout.shown` ("key", "atX", "atY", "span"), stands at atX/atY, is span wide, and
// tells its height through measured(). Cards stay put while rows come and go above them, a card
// reached by the keyboard scrolls into view, and a hidden view makes no cards but keeps its place.
ScrollView {
    id: root
    property alias model: layout.model
    property alias keyRole: layout.keyRole
    property alias columns: layout.columns
    property alias columnSpacing: layout.spacing
    // Free room under the last card.
    property real bottomSpace: 0
    property Component delegate
    readonly property real columnWidth: (availableWidth - (columns - 1) * columnSpacing) / columns
    // The bar takes its own room, so it never covers the last column.
    rightPadding: layout.contentHeight + bottomSpace > availableHeight ? ScrollBar.vertical.width : 0
    contentWidth: availableWidth
    contentHeight: layout.contentHeight + bottomSpace

    function measured(key, height) {
        layout.measured(key, height)
    }

    MasonryLayout {
        id: layout
        columnWidth: root.columnWidth
        viewTop: root.contentItem.contentY
        viewHeight: root.visible ? root.availableHeight : 0
    }

    ScrollAnchor {
        view: root
        rows: cards
        keyProperty: "key"
    }

    Item {
        id: cards
        width: root.availableWidth
        height: layout.contentHeight
        Repeater {
            model: layout.shown
            delegate: root.delegate
        }
    }
}
