import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Order

// The menu of the staff order dialog: categories, their dishes with today's price, and "+".
ListView {
    id: root
    property StaffOrderModel order
    // Where the options dialog opens.
    property Item context

    clip: true
    // Space as a header and footer rather than margins: with margins the view jumped by the top
    // margin when its estimated height changed, under the pointer that had just added a dish.
    header: Item { height: 24 }
    footer: Item { height: 24 }
    model: root.order ? root.order.menuList : null
    delegate: Loader {
        id: row
        required property int index
        required property var rowId
        required property bool header
        required property string name
        required property string price
        required property bool canAdd
        required property string status
        x: 24
        width: ListView.view.width - 48
        sourceComponent: header ? headerRow : dishRow

        Component {
            id: headerRow
            Label {
                textFormat: Text.PlainText
                topPadding: 16
                bottomPadding: 4
                text: row.name
                elide: Text.ElideRight
                font.pixelSize: Theme.titleMedium
                font.weight: Font.DemiBold
                color: Theme.onSurface
            }
        }
        Component {
            id: dishRow
            RowLayout {
                spacing: 12
                height: 56
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: row.name
                        elide: Text.ElideRight
                        font.pixelSize: Theme.bodyLarge
                        color: Theme.onSurface
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: row.price
                        font.pixelSize: Theme.bodySmall
                        color: Theme.muted
                    }
                }
                Label {
                    textFormat: Text.PlainText
                    visible: !row.canAdd
                    text: row.status
                    font.pixelSize: Theme.labelLarge
                    color: Theme.muted
                }
                ToolButton {
                    id: addButton
                    objectName: "add-" + row.rowId
                    visible: row.canAdd
                    implicitWidth: 40
                    implicitHeight: 40
                    onClicked: root.order.add(row.rowId, root.context)
                    // Reached with Tab, the dish scrolls into sight and the next ones are made.
                    onActiveFocusChanged: if (activeFocus) root.positionViewAtIndex(row.index, ListView.Contain)
                    contentItem: Icon {
                        name: "add"
                        size: 22
                        color: Theme.primary
                    }
                    background: Rectangle {
                        radius: 20
                        color: addButton.enabled ? Theme.tint(Theme.primary, Theme.card, addButton.down ? 0.24 : 0.14)
                                                 : Theme.faint
                        FocusRing { control: addButton }
                    }
                }
            }
        }
    }
}
