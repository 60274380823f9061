import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// A time of day in minutes since midnight, picked in a small hour and minute popup. The label
// stands above the field: the field always holds a time, so it never shows a placeholder.
ColumnLayout {
    id: root
    property string label
    property int minutes: 0
    signal picked(int minutes)
    spacing: 4

    MutedText {
        Layout.fillWidth: true
        small: true
        textFormat: Text.PlainText
        text: root.label
    }
    TextField {
        id: field
        Layout.fillWidth: true
        readOnly: true
        text: Texts.clockText(root.minutes)
        rightPadding: 40
        Icon {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            name: "schedule"
            color: Theme.muted
        }
        TapHandler { onTapped: picker.open() }
    }

    Popup {
        id: picker
        parent: field
        modal: true
        padding: 16
        onAboutToShow: {
            hours.value = Math.floor(root.minutes / 60)
            mins.value = root.minutes % 60
        }
        background: Rectangle { color: Theme.card; radius: 12; border.color: Theme.outlineVariant }
        contentItem: RowLayout {
            spacing: 8
            SpinBox { id: hours; from: 0; to: 23 }
            Label { textFormat: Text.PlainText; text: ":" }
            SpinBox { id: mins; from: 0; to: 59 }
            FilledButton {
                text: Texts.hs("OK")
                onClicked: { picker.close(); root.picked(hours.value * 60 + mins.value) }
            }
        }
    }
}
