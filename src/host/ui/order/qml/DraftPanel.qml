import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Order

// The order being put together: one row per line with its options and a quantity stepper.
Item {
    id: root
    property StaffOrderModel order

    MutedText {
        visible: root.order !== null && root.order.empty
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 48)
        horizontalAlignment: Text.AlignHCenter
        text: Texts.hs("Tap + to add items")
    }
    ListView {
        objectName: "draft"
        anchors.fill: parent
        visible: root.order !== null && !root.order.empty
        clip: true
        topMargin: 24
        bottomMargin: 24
        spacing: 8
        model: root.order ? root.order.draftList : null
        delegate: Item {
            id: line
            required property int index
            required property string name
            required property string options
            required property int quantity
            required property string key
            x: 24
            width: ListView.view.width - 48
            implicitHeight: lineRow.implicitHeight
            RowLayout {
                id: lineRow
                anchors.fill: parent
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: line.name
                        elide: Text.ElideRight
                        font.pixelSize: Theme.bodyLarge
                        color: Theme.onSurface
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        visible: line.options !== ""
                        text: line.options
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.bodySmall
                        color: Theme.muted
                    }
                }
                QuantityStepper {
                    key: line.key
                    quantity: line.quantity
                    lowest: 1
                    highest: 99
                    removable: true
                    onChanged: quantity => root.order.setQuantity(line.index, quantity)
                    onRemoved: root.order.remove(line.index)
                }
            }
            // A line removed pulls the next one up under the pointer: that one waits to stand still.
            StillArea { key: line.key }
        }
    }
}
