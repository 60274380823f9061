import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Order

// A searchable checklist of the menu's dishes by category. `chosenIds` is changed in place;
// `changed` follows every tick or untick.
ColumnLayout {
    id: root
    property alias menu: picker.menu
    property alias chosenIds: picker.chosenIds
    property alias excluded: picker.excluded
    // 0: the list fills the height left.
    property real listHeight: 0
    readonly property alias searchField: search
    signal changed()
    spacing: 0

    DishPickerModel {
        id: picker
        search: search.text
        onChanged: root.changed()
    }

    TextField {
        id: search
        Layout.fillWidth: true
        placeholderText: Texts.hs("Search dishes")
        placeholderTextColor: Theme.muted
        color: Theme.onSurface
        leftPadding: 40
        // Down goes to the list; Enter is the dialog's, which presses its main action.
        Keys.onDownPressed: if (list.count > 0) {
            list.currentIndex = Math.max(0, list.currentIndex)
            list.forceActiveFocus(Qt.TabFocusReason)
        }
        Icon {
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: (parent.topPadding - parent.bottomPadding) / 2
            name: "search"
            color: Theme.muted
        }
    }
    Label {
        textFormat: Text.PlainText
        Layout.topMargin: 8
        Layout.bottomMargin: 4
        text: picker.countText
        font.pixelSize: Theme.bodySmall
        color: Theme.muted
    }

    ListView {
        id: list
        objectName: "dishes"
        activeFocusOnTab: true
        keyNavigationEnabled: true
        Keys.onSpacePressed: if (currentItem) picker.toggle(currentItem.dishId)
        Keys.onReturnPressed: if (currentItem) picker.toggle(currentItem.dishId)
        Keys.onEnterPressed: if (currentItem) picker.toggle(currentItem.dishId)
        Keys.onUpPressed: event => {
            event.accepted = currentIndex > 0
            if (event.accepted)
                decrementCurrentIndex()
            else
                search.forceActiveFocus(Qt.BacktabFocusReason)
        }
        onActiveFocusChanged: if (activeFocus && currentIndex < 0 && count > 0) currentIndex = 0
        Layout.fillWidth: true
        Layout.fillHeight: root.listHeight <= 0
        Layout.preferredHeight: root.listHeight > 0 ? root.listHeight : -1
        clip: true
        model: picker
        section.property: "category"
        section.criteria: ViewSection.FullString
        section.delegate: Label {
            textFormat: Text.PlainText
            required property string section
            width: ListView.view.width
            topPadding: 12
            bottomPadding: 4
            text: picker.categoryName(section)
            elide: Text.ElideRight
            font.pixelSize: Theme.labelLarge
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
        delegate: ItemDelegate {
            id: row
            required property var dishId
            required property string name
            required property string price
            required property bool ticked
            width: ListView.view.width
            implicitHeight: 48
            leftPadding: 0
            focusPolicy: Qt.NoFocus
            onClicked: picker.toggle(dishId)
            background: Rectangle {
                color: row.down ? Theme.tint(Theme.primary, "transparent", 0.14)
                     : row.ListView.isCurrentItem && row.ListView.view.activeFocus ? Theme.tint(Theme.primary, "transparent", 0.12)
                     : row.hovered ? Theme.faint : "transparent"
                FocusRing {
                    control: null
                    visible: row.ListView.isCurrentItem && row.ListView.view.activeFocus
                }
            }
            contentItem: RowLayout {
                spacing: 12
                Icon {
                    name: row.ticked ? "check_box" : "check_box_outline_blank"
                    size: 22
                    color: row.ticked ? Theme.primary : Theme.muted
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: row.name
                        elide: Text.ElideRight
                        font.pixelSize: Theme.bodyMedium
                        color: Theme.onSurface
                    }
                    Label {
                        textFormat: Text.PlainText
                        text: row.price
                        font.pixelSize: Theme.bodySmall
                        color: Theme.muted
                    }
                }
            }
        }
    }
}
