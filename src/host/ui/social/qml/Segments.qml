import QtQuick
import Ostrel.Kit

// A one-of choice of a few segments ({value, text, icon}, the icon optional); only `chosen` tells
// of a change.
Row {
    id: root
    property var segments: []
    property var current
    property bool editable: true
    signal chosen(var value)
    spacing: -1

    Repeater {
        model: root.segments
        KitChip {
            required property var modelData
            objectName: "segment-" + modelData.value
            text: modelData.text
            iconName: modelData.icon ?? ""
            enabled: root.editable
            selected: root.current === modelData.value
            onClicked: if (!selected) root.chosen(modelData.value)
        }
    }
}
