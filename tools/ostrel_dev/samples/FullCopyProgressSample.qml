import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.System

// The backups card while a full copy is saved, part of the way through.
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
            copyWork: QtObject {
                property bool running: true
                property string text: Texts.hs("Saving a full copy…")
                property real fraction: 0.7
            }
        }
    }
}
