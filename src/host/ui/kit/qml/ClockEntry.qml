import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// The hour and minute of a time field's picker and its OK: typed digits, the arrow keys and the
// wheel set them, as in a desktop time field; typed minutes need not be a multiple of the
// buttons' step. `show` sets the time, `takeKeys` gives it the keys; `chosen` gives the minutes
// since midnight.
RowLayout {
    id: root
    signal chosen(int minutes)
    spacing: 8

    function show(minutes) {
        hours.value = Math.floor(minutes / 60)
        mins.value = minutes % 60
    }
    // `typed`: a digit typed into the closed field, to stand as the hour's first digit.
    function takeKeys(typed) {
        hours.contentItem.forceActiveFocus()
        if (typed !== "") {
            // Edited, not assigned, so the text keeps following the value.
            hours.contentItem.remove(0, hours.contentItem.length)
            hours.contentItem.insert(0, typed)
        }
    }
    function choose() {
        // Digits still being typed count too.
        for (const part of [hours, mins])
            part.value = part.valueFromText(part.contentItem.text, part.locale)
        root.chosen(hours.value * 60 + mins.value)
    }

    // Its text is selected as it takes the focus, so a typed digit replaces the shown value
    // instead of joining it.
    component ClockPart: SpinBox {
        id: part
        from: 0
        editable: true
        WheelSteps { target: part }
        textFromValue: (value, locale) => String(value).padStart(2, "0")
        valueFromText: (text, locale) => Math.max(from, Math.min(to, parseInt(text, 10) || 0))
        validator: IntValidator { bottom: 0; top: 99 }
        Keys.onReturnPressed: root.choose()
        Keys.onEnterPressed: root.choose()
        Component.onCompleted: contentItem.maximumLength = 2
        Connections {
            target: part.contentItem
            function onActiveFocusChanged() {
                if (part.contentItem.activeFocus)
                    part.contentItem.selectAll()
            }
        }
    }

    ClockPart { id: hours; objectName: "hours"; to: 23 }
    Label { textFormat: Text.PlainText; text: ":"; color: Theme.onSurface }
    ClockPart { id: mins; objectName: "minutes"; to: 59; stepSize: 5 }
    FilledButton {
        objectName: "pickTime"
        text: Texts.hs("OK")
        onClicked: root.choose()
    }
}
