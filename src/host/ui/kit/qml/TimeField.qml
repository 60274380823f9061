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

    // Typed digits, the arrow keys and the wheel set it too, as in a desktop time field; typed
    // minutes need not be a multiple of the buttons' step. Its text is selected as it takes the
    // focus, so a typed digit replaces the shown value instead of joining it.
    component ClockPart: SpinBox {
        id: part
        from: 0
        editable: true
        wheelEnabled: true
        textFromValue: (value, locale) => String(value).padStart(2, "0")
        valueFromText: (text, locale) => Math.max(from, Math.min(to, parseInt(text, 10) || 0))
        validator: IntValidator { bottom: 0; top: 99 }
        Keys.onReturnPressed: picker.choose()
        Keys.onEnterPressed: picker.choose()
        Component.onCompleted: contentItem.maximumLength = 2
        Connections {
            target: part.contentItem
            function onActiveFocusChanged() {
                if (part.contentItem.activeFocus)
                    part.contentItem.selectAll()
            }
        }
    }

    Popup {
        id: picker
        objectName: "timePicker"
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
        margins: PageLayout.popupMargin
        // A digit typed into the closed field, to stand as the hour's first digit.
        property string typed
        onOpened: {
            hours.contentItem.forceActiveFocus()
            if (typed !== "") {
                // Edited, not assigned, so the text keeps following the value.
                hours.contentItem.remove(0, hours.contentItem.length)
                hours.contentItem.insert(0, typed)
                typed = ""
            }
        }
        contentItem: RowLayout {
            spacing: 8
            ClockPart { id: hours; objectName: "hours"; to: 23 }
            Label { textFormat: Text.PlainText; text: ":" }
            ClockPart { id: mins; objectName: "minutes"; to: 59; stepSize: 5 }
            FilledButton {
                text: Texts.hs("OK")
                onClicked: picker.choose()
            }
        }
    }
}
