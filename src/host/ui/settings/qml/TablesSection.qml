import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Settings

// The restaurant's tables as chips: add one, or open a table to rename it, change its seats or
// remove it.
HostSection {
    id: root
    property TablesSectionModel model: TablesSectionModel {}
    title: Texts.hs("Tables")

    // "Add table" leads, so the tables it adds come after it and it stays under the pointer.
    Flow {
        spacing: 8
        TableChip {
            objectName: "addTable"
            visible: root.model.canManage
            iconName: "add"
            text: Texts.hs("Add table")
            onClicked: root.model.add(root)
        }
        Repeater {
            model: root.model.chips
            TableChip {
                id: chip
                required property var modelData
                objectName: "table-" + modelData.id
                iconName: "table_restaurant"
                text: modelData.text
                enabled: root.model.canManage
                onClicked: root.model.manage(root, modelData.id)
                StillArea {
                    key: "table-" + chip.modelData.id
                    shows: chip.modelData.text
                }
            }
        }
    }
}
