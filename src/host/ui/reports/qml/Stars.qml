import QtQuick
import Ostrel.Kit

// Five stars, as many filled as the rating.
Row {
    id: root
    property int stars: 0
    Repeater {
        model: 5
        Icon {
            required property int index
            name: index < root.stars ? "star" : "star_border"
            size: 18
            color: Theme.statusText(Theme.special)
        }
    }
}
