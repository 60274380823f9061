import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// Minus, the quantity, plus. At the lowest the minus becomes a delete when removing is offered.
Row {
    id: root
    property int quantity: 1
    property int lowest: 1
    property int highest: 99
    property bool removable: false
    readonly property bool atLowest: quantity <= lowest
    // What it counts when it stands in a list (a line's key): a minus that has just become a
    // delete then waits to stand still before it takes a press.
    property string key: ""
    signal changed(int quantity)
    signal removed()
    spacing: 0

    KitIconButton {
        objectName: "minus"
        iconName: root.atLowest && root.removable ? "delete_outline" : "remove"
        enabled: !root.atLowest || root.removable
        onClicked: root.atLowest ? root.removed() : root.changed(root.quantity - 1)
        Loader {
            active: root.removable && root.key !== ""
            anchors.fill: parent
            sourceComponent: StillArea {
                key: root.key + "/minus"
                shows: root.atLowest
                radius: height / 2
            }
        }
    }
    Label {
        textFormat: Text.PlainText
        width: 28
        height: 40
        text: root.quantity
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: Theme.titleMedium
        font.weight: Font.DemiBold
        color: Theme.onSurface
    }
    KitIconButton {
        objectName: "plus"
        iconName: "add"
        enabled: root.quantity < root.highest
        onClicked: root.changed(root.quantity + 1)
    }
}
