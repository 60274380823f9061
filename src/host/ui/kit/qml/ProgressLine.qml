import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// Long work as it runs: what it does, the share done, and a bar that fills with it (or moves
// while the work cannot tell yet). Shown only while the work has put its text up.
ColumnLayout {
    id: root
    // A WorkProgress, or anything with its running, text and fraction.
    required property QtObject work
    readonly property bool known: work.fraction >= 0
    visible: work.running && work.text !== ""
    spacing: 6

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        Label {
            objectName: "progressText"
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.work.text
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMedium
            color: Theme.onSurface
        }
        MutedText {
            objectName: "progressPercent"
            visible: root.known
            text: Math.round(root.work.fraction * 100) + "%"
            wrapMode: Text.NoWrap
        }
    }
    ProgressBar {
        objectName: "progressBar"
        Layout.fillWidth: true
        indeterminate: !root.known
        value: root.known ? root.work.fraction : 0
        Accessible.name: root.work.text
    }
}
