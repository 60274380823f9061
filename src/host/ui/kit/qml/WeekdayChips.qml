import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// Monday to Sunday; tapping a chip reports its day and its new state, the owner keeps the set.
Column {
    id: root
    property var days: []
    property real chipSpacing: 8
    signal toggled(int weekday, bool selected)
    spacing: 4

    Flow {
        width: root.width
        spacing: root.chipSpacing
        Repeater {
            model: 7
            KitChip {
                required property int index
                readonly property int weekday: index + 1
                objectName: "day" + weekday
                text: Texts.weekdayLabel(weekday)
                selected: root.days.indexOf(weekday) >= 0
                onClicked: root.toggled(weekday, !selected)
            }
        }
    }
    MutedText {
        width: root.width
        small: true
        text: Texts.hs("No day chosen means every day.")
    }
}
