import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Order

// The dish picker over its own copy of the initial choice; "Done" gives the choice.
HostModal {
    id: root
    property var menu
    property var excluded: 0
    property var initial: []
    readonly property alias picker: dishes

    size: PageLayout.Medium
    body: Item {
        DishPicker {
            id: dishes
            anchors.fill: parent
            anchors.margins: 24
            menu: root.menu
            excluded: root.excluded
            chosenIds: root.initial
        }
    }
    footerItems: [
        TextButton {
            text: Texts.hs("Cancel")
            onClicked: root.reply.reject()
        },
        FilledButton {
            objectName: "done"
            text: Texts.hs("Done")
            onClicked: root.reply.accept(dishes.chosenIds)
        }
    ]
    onOpened: dishes.searchField.forceActiveFocus()
}
