import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// Two segments: percent (true) or a fixed amount (false).
Row {
    id: root
    property bool percent: true
    signal chosen(bool percent)
    spacing: -1

    Repeater {
        model: [true, false]
        KitChip {
            required property bool modelData
            text: modelData ? Texts.hs("Percent") : Texts.hs("Fixed amount")
            selected: root.percent === modelData
            onClicked: if (!selected) root.chosen(modelData)
        }
    }
}
