import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// The dish editor's second page: option groups, tags, spice level and allergens.
EditorPage {
    id: root
    required property ItemEditorModel model

    Heading { text: Texts.hs("Options guests choose") }
    Flow {
        visible: root.model !== null && root.model.groups.length > 0
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: root.model ? root.model.groups : []
            KitChip {
                required property var modelData
                text: modelData.name
                selected: modelData.selected
                onClicked: root.model.toggleGroup(modelData.id, !selected)
            }
        }
    }
    MutedText {
        visible: root.model !== null && root.model.groups.length === 0
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: Texts.hs("No option groups yet. Create them in the \"Option groups\" tab.")
    }
    Heading { text: Texts.hs("Tags") }
    ChipSet {
        objectName: "tags"
        Layout.fillWidth: true
        chips: root.model ? root.model.tags : []
        onToggled: (code, on) => root.model.toggleTag(code, on)
    }
    Heading { text: Texts.hs("Spice level") }
    SegmentedChoice {
        objectName: "spice"
        Layout.fillWidth: true
        options: root.model ? root.model.spiceLevels : []
        current: root.model ? root.model.spice : 0
        onChosen: i => root.model.spice = i
    }
    Heading { text: Texts.hs("Allergens") }
    MutedText {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        text: Texts.hs("Tick every allergen in the dish, including those in its sauces and options. Guests see them in their own language and can filter the menu by them. The restaurant is responsible for this information.")
    }
    ChipSet {
        objectName: "allergens"
        Layout.fillWidth: true
        chips: root.model ? root.model.allergens : []
        onToggled: (code, on) => root.model.toggleAllergen(code, on)
    }
    SwitchField {
        objectName: "allergensChecked"
        Layout.fillWidth: true
        label: Texts.hs("All {n} allergens checked for this dish", {n: 15})
        value: root.model ? root.model.allergensChecked : false
        onToggledTo: v => root.model.allergensChecked = v
    }
    MutedText {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.topMargin: -12
        small: true
        wrapMode: Text.Wrap
        text: root.model && root.model.allergensChecked
              ? Texts.hs("Guests are told the dish has none of the allergens left unticked.")
              : Texts.hs("Guests see that its allergens are not listed, and the dish is left out when they filter by allergen.")
    }
}
