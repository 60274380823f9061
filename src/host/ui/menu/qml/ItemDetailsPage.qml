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

    component CountField: ColumnLayout {
        id: count
        property string label
        property string suffix
        property string value
        signal typed(string text)
        spacing: 4
        MutedText { small: true; text: count.label }
        RowLayout {
            spacing: 6
            TextField {
                Layout.fillWidth: true
                text: count.value
                inputMethodHints: Qt.ImhDigitsOnly
                validator: RegularExpressionValidator { regularExpression: /^[0-9]{0,6}$/ }
                onTextEdited: count.typed(text)
            }
            Label { visible: count.suffix !== ""; text: count.suffix; color: Theme.muted }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        CountField {
            objectName: "prep"
            Layout.fillWidth: true
            label: Texts.hs("Preparation time (optional)")
            suffix: Texts.hs("min")
            value: root.model ? root.model.prep : ""
            onTyped: t => root.model.prep = t
        }
        CountField {
            objectName: "calories"
            Layout.fillWidth: true
            label: Texts.hs("Calories (optional)")
            suffix: Texts.hs("kcal")
            value: root.model ? root.model.calories : ""
            onTyped: t => root.model.calories = t
        }
    }
    CountField {
        objectName: "stock"
        Layout.fillWidth: true
        label: Texts.hs("Portions left (optional)")
        value: root.model ? root.model.stock : ""
        onTyped: t => root.model.stock = t
    }
    MutedText {
        Layout.fillWidth: true
        small: true
        wrapMode: Text.Wrap
        text: Texts.hs("Counts down with each order. Leave empty to not count.")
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
