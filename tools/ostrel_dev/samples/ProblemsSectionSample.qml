import QtQuick
import Ostrel.Kit
import Ostrel.System
import Ostrel.Samples

// The problems card over a few logged errors.
Rectangle {
    anchors.fill: parent
    color: Theme.background
    Column {
        x: 24
        y: 24
        width: Math.min(parent.width - 48, 720)
        spacing: 24
        ProblemsSection {
            width: parent.width
            model: SampleSystem.problems()
        }
    }
}
