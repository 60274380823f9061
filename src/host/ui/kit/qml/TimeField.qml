import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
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
        objectName: "timeText"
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
        // A digit typed into the closed field starts the hour; Space, Enter and Down open it.
        Keys.onPressed: event => {
            if (/^[0-9]$/.test(event.text)) {
                picker.typed = event.text
                picker.open()
            } else if ([Qt.Key_Space, Qt.Key_Return, Qt.Key_Enter, Qt.Key_Down].includes(event.key)) {
                picker.open()
            } else {
                return
            }
            event.accepted = true
        }
    }

    Popup {
        id: picker
        // A pop-up takes the style's colours from its window, not from the screen it opens over.
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        Material.accent: Theme.primary
        Material.primary: Theme.primary
        objectName: "timePicker"
        parent: field
        modal: true
        padding: 16
        background: Rectangle { color: Theme.card; radius: 12; border.color: Theme.outlineVariant }
        margins: PageLayout.popupMargin
        // A digit typed into the closed field, to stand as the hour's first digit.
        property string typed
        onAboutToShow: entry.show(root.minutes)
        onOpened: {
            entry.takeKeys(typed)
            typed = ""
        }
        contentItem: ClockEntry {
            id: entry
            onChosen: minutes => {
                picker.close()
                root.picked(minutes)
            }
        }
    }
}
