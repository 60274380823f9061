import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// Cards of unequal height in columns that scroll as one page. Each row of the model stands in
// the column its column role names, and only the cards in or near sight are made. The delegate
// takes the roles of `MasonryLayout.shown` ("key", "atX", "atY", "span"), stands at atX/atY,
// is span wide, and tells its height through measured().
ScrollView {
    id: root
    property alias model: layout.model
    property alias keyRole: layout.keyRole
    property alias columnRole: layout.columnRole
    property alias columns: layout.columns
    property alias columnSpacing: layout.spacing
    property Component delegate
    readonly property real columnWidth: (availableWidth - (columns - 1) * columnSpacing) / columns
    contentWidth: availableWidth
    contentHeight: layout.contentHeight

    function measured(key, height) {
        layout.measured(key, height)
    }

    MasonryLayout {
        id: layout
        columnWidth: root.columnWidth
        viewTop: root.contentItem.contentY
        viewHeight: root.availableHeight
    }

    Item {
        width: root.availableWidth
        height: layout.contentHeight
        Repeater {
            model: layout.shown
            delegate: root.delegate
        }
    }
}
