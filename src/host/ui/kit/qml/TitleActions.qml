import QtQuick
import QtQuick.Layouts
import Ostrel.Kit

// A title slot with actions beside it from 900 px, under it below.
GridLayout {
    id: root
    default property alias title: slot.data
    property list<Item> actions
    readonly property bool beside: width >= 900
    columns: beside && actions.length > 0 ? 2 : 1
    columnSpacing: 16
    rowSpacing: 12

    Item {
        id: slot
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        implicitHeight: childrenRect.height
    }
    Flow {
        visible: root.actions.length > 0
        Layout.alignment: root.beside ? (Qt.AlignRight | Qt.AlignVCenter) : Qt.AlignLeft
        Layout.maximumWidth: root.beside ? root.width * 0.6 : root.width
        Layout.fillWidth: !root.beside
        layoutDirection: root.beside ? Qt.RightToLeft : Qt.LeftToRight
        spacing: 8
        data: root.actions
    }
}
