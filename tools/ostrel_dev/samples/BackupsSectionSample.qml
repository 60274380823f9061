import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.System

// The backups card as the This computer tab shows it.
ScrollView {
    anchors.fill: parent
    contentWidth: availableWidth
    background: Rectangle { color: Theme.background }
    Item {
        width: parent.width
        implicitHeight: section.implicitHeight + 48
        BackupsSection {
            id: section
            x: 24
            y: 24
            width: Math.min(parent.width - 48, 720)
        }
    }
}
