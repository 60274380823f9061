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
    // In reading order; beside the title they keep to one row at the end when they fit.
    Flow {
        id: flow
        readonly property real needed: {
            let sum = 0
            for (let i = 0; i < root.actions.length; ++i)
                if (root.actions[i].visible)
                    sum += root.actions[i].implicitWidth + (sum > 0 ? spacing : 0)
            return sum
        }
        visible: root.actions.length > 0
        Layout.alignment: root.beside ? (Qt.AlignRight | Qt.AlignVCenter) : Qt.AlignLeft
        Layout.preferredWidth: needed
        Layout.maximumWidth: root.beside ? root.width * 0.6 : root.width
        spacing: 8
        data: root.actions
    }
}
