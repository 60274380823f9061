import QtQuick
import Ostrel.Kit
import Ostrel.System
import Ostrel.Samples

// The updates card before a check, and with a newer version found for a manager.
Rectangle {
    anchors.fill: parent
    color: Theme.background
    Column {
        x: 24
        y: 24
        width: Math.min(parent.width - 48, 640)
        spacing: 24
        UpdatesSection {
            width: parent.width
            canManage: true
        }
        UpdatesSection {
            width: parent.width
            canManage: true
            model: SampleSystem.updateFound()
        }
    }
}
