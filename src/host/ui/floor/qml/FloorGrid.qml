import QtQuick
import Ostrel.Kit

// Lines every 25 floor units, starting at 25; every fourth (each 100 units) stronger.
Item {
    id: root
    property real mapScale: 1

    Repeater {
        model: 39
        Rectangle {
            required property int index
            x: (index + 1) * 25 * root.mapScale
            width: 1
            height: root.height
            color: Theme.outlineVariant
            opacity: (index + 1) % 4 === 0 ? 0.8 : 0.3
        }
    }
    Repeater {
        model: 24
        Rectangle {
            required property int index
            y: (index + 1) * 25 * root.mapScale
            width: root.width
            height: 1
            color: Theme.outlineVariant
            opacity: (index + 1) % 4 === 0 ? 0.8 : 0.3
        }
    }
}
