import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// The dish editor's third page: preparation time, calories, portions, weekdays and pairings.
EditorPage {
    id: root
    required property ItemEditorModel model
    required property Item context

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        NumberField {
            objectName: "prep"
            Layout.fillWidth: true
            label: Texts.hs("Preparation time (optional)")
            suffix: Texts.hs("min")
            start: root.model ? root.model.prep : ""
            onTyped: t => root.model.prep = t
        }
        NumberField {
            objectName: "calories"
            Layout.fillWidth: true
            label: Texts.hs("Calories (optional)")
            suffix: Texts.hs("kcal")
            start: root.model ? root.model.calories : ""
            onTyped: t => root.model.calories = t
        }
    }
    NumberField {
        objectName: "stock"
        Layout.fillWidth: true
        label: Texts.hs("Portions left (optional)")
        start: root.model ? root.model.stock : ""
        hint: Texts.hs("Counts down with each order. Leave empty to not count.")
        onTyped: t => root.model.stock = t
    }
    Heading { text: Texts.hs("Only on these days") }
    WeekdayChips {
        Layout.fillWidth: true
        days: root.model ? root.model.days : []
        onToggled: (day, on) => root.model.toggleDay(day, on)
    }
    Heading { text: Texts.hs("Goes well with") }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: root.model ? root.model.pairs : []
            KitChip {
                id: pair
                required property var modelData
                text: modelData.name + "  ✕"
                onClicked: root.model.removePair(modelData.id)
            }
        }
        KitChip {
            objectName: "addPairs"
            text: "+ " + Texts.hs("Add dishes")
            onClicked: root.model.pickPairs(root.context)
        }
    }
}
