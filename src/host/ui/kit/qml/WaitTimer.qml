import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// How long a guest has waited: muted, orange from the first limit, red from the second.
Rectangle {
    id: root
    property date since
    property int soonSeconds: 180
    property int lateSeconds: 300
    property date now: ticker.now
    readonly property real elapsed: Math.max(0, Math.floor((now - since) / 1000))
    readonly property int level: Texts.waitLevel(elapsed, soonSeconds, lateSeconds)
    readonly property color tone: Theme.waitColor(level)
    implicitWidth: row.implicitWidth + 14
    implicitHeight: row.implicitHeight + 4
    radius: 20
    color: level === 0 ? "transparent" : Qt.alpha(tone, 0.12)

    // A hidden clock (a free table's) does not tick; shown again, it is right at once.
    Seconds {
        id: ticker
        running: root.visible
        triggeredOnStart: true
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Icon {
            name: root.level === 2 ? "timer" : "schedule"
            size: 15
            color: root.tone
        }
        Label {
            textFormat: Text.PlainText
            text: Texts.waitClock(root.elapsed)
            font.pixelSize: Theme.labelMedium
            font.weight: root.level === 0 ? Font.Medium : Font.Bold
            color: root.tone
        }
    }
}
