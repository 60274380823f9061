import QtQuick
import Ostrel.Kit

// A wrapping group of filter chips over a fixed list: [{code, label, selected}].
Flow {
    id: root
    property var chips: []
    signal toggled(string code, bool selected)
    spacing: 8
    Repeater {
        model: root.chips
        KitChip {
            required property var modelData
            objectName: "chip-" + modelData.code
            text: modelData.label
            selected: modelData.selected
            onClicked: root.toggled(modelData.code, !selected)
        }
    }
}
