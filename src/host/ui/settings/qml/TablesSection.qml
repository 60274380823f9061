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

    Flow {
        spacing: 8
        Repeater {
            model: root.model.chips
            TableChip {
                required property var modelData
                objectName: "table-" + modelData.id
                iconName: "table_restaurant"
                text: modelData.text
                enabled: root.model.canManage
                onClicked: root.model.manage(root, modelData.id)
            }
        }
        TableChip {
            objectName: "addTable"
            visible: root.model.canManage
            iconName: "add"
            text: Texts.hs("Add table")
            onClicked: root.model.add(root)
        }
    }
}
