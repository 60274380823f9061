import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// The categories beside the dishes of the one on show, with their order, sold-out state, today's
// state and the dialogs that change them.
HostTabBody {
    id: root
    required property MenuPageModel page
    // A waiter cannot change dishes, so is not told to tap one.
    description: root.page.canManage ? Texts.hs("Dishes guests see, in categories. Tap a dish to change it.")
                                     : Texts.hs("Dishes guests see, in categories.")

    body: PanelRow {
        fill: true
        flex: [1, 2]
        panels: [categoriesPanel, dishesHolder]
    }

    HostPanel {
        id: categoriesPanel
        title: Texts.hs("Categories")
        subtitle: root.page.canManage && root.page.uncheckedCount > 0
                  ? Texts.hs("Dishes with allergens not checked: {n}", {n: root.page.uncheckedCount}) : ""
        trailing: KitIconButton {
            objectName: "addCategory"
            visible: root.page.canManage
            iconName: "add"
            tip: Texts.hs("Add category")
            onClicked: root.page.editCategory(root, null)
        }
        child: DragList {
            id: categoryList
            objectName: "categories"
            topMargin: 12
            bottomMargin: 12
            draggable: root.page.canManage
            model: root.page.categories
            onMoved: (from, to) => root.page.moveCategory(root, from, to)
            delegate: ItemDelegate {
                id: row
                required property var key
                required property string name
                required property string subtitle
                required property int index
                readonly property bool selected: key === root.page.shownCategoryId
                width: categoryList.width
                leftPadding: 20
                rightPadding: 8
                onClicked: root.page.selectCategory(key)
                StillArea {
                    radius: 0
                    key: "category-" + row.key
                    shows: row.name + row.subtitle
                }
                background: Rectangle {
                    color: row.selected ? Theme.tint(Theme.primary, Theme.card, 0.12) : row.hovered ? Theme.faint : "transparent"
                }
                contentItem: RowLayout {
                    spacing: 4
                    // A layout, not a positioner: its height holds without the edit and drag controls.
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label {
                            textFormat: Text.PlainText
                            Layout.fillWidth: true
                            text: row.name
                            elide: Text.ElideRight
                            font.pixelSize: Theme.bodyLarge
                            font.weight: row.selected ? Font.DemiBold : Font.Normal
                            color: row.selected ? Theme.primary : Theme.onSurface
                        }
                        MutedText {
                            Layout.fillWidth: true
                            small: true
                            elide: Text.ElideRight
                            text: row.subtitle
                        }
                    }
                    KitIconButton {
                        visible: root.page.canManage
                        iconName: "edit"
                        tip: Texts.hs("Edit")
                        onClicked: root.page.editCategory(root, row.key)
                    }
                    DragHandle {
                        list: categoryList
                        row: row.index
                    }
                }
            }
        }
    }

    Item {
        id: dishesHolder
        HostCard {
            visible: root.page.shownCategoryId === null
            anchors.fill: parent
            EmptyState {
                anchors.fill: parent
                icon: "restaurant_menu"
                title: root.page.canManage ? Texts.hs("Add a category to start") : Texts.hs("The menu is empty")
            }
        }
        HostPanel {
            visible: root.page.shownCategoryId !== null
            anchors.fill: parent
            title: root.page.shownCategoryName
            trailing: Row {
                spacing: 8
                TextButton {
                    objectName: "soldOut"
                    visible: root.page.dishes.count > 0
                    text: root.page.allSoldOut ? Texts.hs("All back in stock") : Texts.hs("All sold out")
                    iconName: root.page.allSoldOut ? "done" : "remove_shopping_cart"
                    onClicked: root.page.switchSoldOut(root)
                }
                FilledButton {
                    objectName: "addItem"
                    visible: root.page.canManage
                    iconName: "add"
                    text: Texts.hs("Add item")
                    onClicked: root.page.editDish(root, 0)
                }
            }
            child: Item {
                EmptyState {
                    visible: root.page.dishes.count === 0
                    anchors.fill: parent
                    icon: "no_meals"
                    title: Texts.hs("No items in this category")
                }
                DragList {
                    id: dishList
                    objectName: "dishes"
                    anchors.fill: parent
                    anchors.margins: 12
                    draggable: root.page.canManage
                    model: root.page.dishes
                    onMoved: (from, to) => root.page.moveDish(root, from, to)
                    delegate: Item {
                        id: dishRow
                        required property var key
                        required property string name
                        required property url photo
                        required property bool special
                        required property bool unchecked
                        required property bool onToday
                        required property string line
                        required property int today
                        required property int index
                        width: dishList.width
                        height: tile.implicitHeight
                        ItemTile {
                            id: tile
                            width: parent.width
                            dish: dishRow
                            canOpen: root.page.canManage
                            dragSpace: root.page.canManage
                            onOpened: root.page.editDish(root, dishRow.key)
                            onTodayChosen: s => root.page.setDishToday(root, dishRow.key, s)
                        }
                        DragHandle {
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            list: dishList
                            row: dishRow.index
                        }
                        StillArea {
                            key: "dish-" + dishRow.key
                            shows: dishRow.name + dishRow.today + dishRow.line
                        }
                    }
                }
            }
        }
    }
}
