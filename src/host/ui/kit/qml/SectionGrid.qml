import QtQuick
import Ostrel.Kit

// Section cards in two columns from 1100 px (first, third, ... on the left), else one.
Item {
    id: root
    property list<Item> sections
    readonly property int columns: width >= 1100 && sections.length >= 2 ? 2 : 1
    implicitHeight: Math.max(left.implicitHeight, right.implicitHeight)

    Column {
        id: left
        width: root.columns === 2 ? (root.width - 24) / 2 : root.width
        spacing: 24
    }
    Column {
        id: right
        x: left.width + 24
        width: left.width
        visible: root.columns === 2
        spacing: 24
    }
    function place() {
        for (let i = 0; i < sections.length; ++i) {
            const column = columns === 2 && i % 2 === 1 ? right : left
            sections[i].parent = column
            sections[i].width = Qt.binding(() => column.width)
        }
    }
    onColumnsChanged: place()
    onSectionsChanged: place()
    Component.onCompleted: place()
}
