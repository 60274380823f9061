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

    // Typed digits, the arrow keys and the wheel set it too, as in a desktop time field; typed
    // minutes need not be a multiple of the buttons' step.
    component ClockPart: SpinBox {
        from: 0
        editable: true
        wheelEnabled: true
        textFromValue: (value, locale) => String(value).padStart(2, "0")
        valueFromText: (text, locale) => Math.max(from, Math.min(to, parseInt(text, 10) || 0))
        validator: IntValidator { bottom: 0; top: 99 }
        Keys.onReturnPressed: picker.choose()
        Keys.onEnterPressed: picker.choose()
    }

    Popup {
        id: picker
        parent: field
        modal: true
        padding: 16
        function choose() {
            // Digits still being typed count too.
            for (const part of [hours, mins])
                part.value = part.valueFromText(part.contentItem.text, part.locale)
            close()
            root.picked(hours.value * 60 + mins.value)
        }
        onAboutToShow: {
            hours.value = Math.floor(root.minutes / 60)
            mins.value = root.minutes % 60
        }
        background: Rectangle { color: Theme.card; radius: 12; border.color: Theme.outlineVariant }
        margins: 8
        onOpened: hours.contentItem.forceActiveFocus()
        contentItem: RowLayout {
            spacing: 8
            ClockPart { id: hours; to: 23 }
            Label { textFormat: Text.PlainText; text: ":" }
            ClockPart { id: mins; to: 59; stepSize: 5 }
            FilledButton {
                text: Texts.hs("OK")
                onClicked: picker.choose()
            }
        }
    }
}
