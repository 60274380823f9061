import QtQuick
import Ostrel.Kit

// A flat card: the card colour, a thin outline, rounded corners.
Rectangle {
    color: Theme.card
    radius: 12
    border.color: Theme.outlineVariant
    border.width: 1
    clip: true
}
