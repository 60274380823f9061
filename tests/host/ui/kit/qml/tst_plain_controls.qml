import QtQuick
import QtQuick.Controls
import QtTest
import Ostrel.Kit

Item {
    id: suite
    width: 800
    height: 600

    // A name as staff or a file might write it: a picture, bold and an entity.
    readonly property string markup: "Ann<img src=x> <b>b</b> &lt;"

    Component { id: plainButton; PlainButton { text: suite.markup } }
    Component { id: filledButton; FilledButton { text: suite.markup } }
    Component { id: outlinedButton; OutlinedButton { text: suite.markup } }
    Component { id: textButton; TextButton { text: suite.markup } }
    Component { id: itemDelegate; PlainItemDelegate { width: 300; text: suite.markup } }
    Component { id: checkDelegate; PlainCheckDelegate { width: 300; text: suite.markup } }
    Component { id: checkBox; PlainCheckBox { text: suite.markup } }
    Component { id: radioButton; PlainRadioButton { text: suite.markup } }
    Component { id: switchField; SwitchField { label: suite.markup } }
    Component { id: tab; HostTab { label: suite.markup } }
    Component {
        id: menu
        PlainMenu {
            PlainMenuItem { text: suite.markup }
            Action { text: suite.markup }
        }
    }
    Component {
        id: toolTip
        Item {
            width: 100
            height: 40
            property alias tip: tip
            PlainToolTip { id: tip; text: suite.markup; delay: 0 }
        }
    }
    Component {
        id: iconButton
        KitIconButton { iconName: "add"; tip: suite.markup }
    }
    Component {
        id: comboBox
        PlainComboBox {
            width: 300
            textRole: "name"
            model: [{name: "Bo"}, {name: suite.markup}, {name: "Cy"}]
            currentIndex: 1
        }
    }
    Component {
        id: comboBoxOfStrings
        PlainComboBox { width: 300; model: ["Bo", suite.markup]; currentIndex: 1 }
    }

    // A drop-down as the screens show it, under the application's root in either brightness.
    Component {
        id: themedComboBox
        LanguageRoot {
            width: suite.width
            height: suite.height
            content: Component {
                Item {
                    PlainComboBox {
                        objectName: "box"
                        x: 40
                        y: 40
                        width: 320
                        model: ["Breakfast menu", "Lunch menu", "Dinner menu", "Drinks menu"]
                    }
                }
            }
        }
    }

    TestCase {
        name: "PlainControls"
        when: windowShown

        // The texts under an item, opened pop-ups included through their content items.
        function texts(item) {
            let found = []
            if (item instanceof Text)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                found = found.concat(texts(item.children[i]))
            return found
        }

        function expectShownAsItStands(within, what) {
            const shown = texts(within).filter(t => t.visible && t.text === suite.markup)
            verify(shown.length > 0, what + " shows the name")
            for (const t of shown)
                compare(t.textFormat, Text.PlainText, what)
        }

        // A style's own text item guessed rich text here, and a picture in it took the program down.
        function test_theKitsControlsShowMarkupAsItStands_data() {
            return [
                {tag: "button", component: plainButton},
                {tag: "filled button", component: filledButton},
                {tag: "outlined button", component: outlinedButton},
                {tag: "text button", component: textButton},
                {tag: "list entry", component: itemDelegate},
                {tag: "check entry", component: checkDelegate},
                {tag: "check box", component: checkBox},
                {tag: "radio button", component: radioButton},
                {tag: "switch", component: switchField},
                {tag: "tab", component: tab},
            ]
        }

        function test_theKitsControlsShowMarkupAsItStands(data) {
            const control = createTemporaryObject(data.component, suite)
            waitForRendering(control)
            expectShownAsItStands(control, data.tag)
        }

        function test_menuEntriesShowMarkupAsTheyStand() {
            const shown = createTemporaryObject(menu, suite)
            shown.open()
            tryCompare(shown, "opened", true)
            compare(shown.count, 2)
            for (let i = 0; i < shown.count; ++i)
                expectShownAsItStands(shown.itemAt(i), "menu entry " + i)
        }

        function test_tooltipsShowMarkupAsItStands() {
            const holder = createTemporaryObject(toolTip, suite)
            holder.tip.open()
            tryCompare(holder.tip, "opened", true)
            expectShownAsItStands(holder.tip.contentItem, "tooltip")
            holder.tip.close()
            tryCompare(holder.tip, "visible", false)

            const button = createTemporaryObject(iconButton, suite, {hoverEnabled: true})
            mouseMove(button, button.width / 2, button.height / 2)
            tryVerify(() => texts(suite.Window.window.contentItem).some(t => t.visible && t.text === suite.markup), 2000,
                      "the icon button's tip opens")
            expectShownAsItStands(suite.Window.window.contentItem, "icon button's tip")
        }

        function test_aDropDownShowsMarkupAsItStands_data() {
            return [{tag: "by role", component: comboBox}, {tag: "strings", component: comboBoxOfStrings}]
        }

        function test_aDropDownShowsMarkupAsItStands(data) {
            const box = createTemporaryObject(data.component, suite)
            compare(box.displayText, suite.markup)
            expectShownAsItStands(box.contentItem, "the choice")
            box.popup.open()
            tryCompare(box.popup, "opened", true)
            const list = box.popup.contentItem
            tryVerify(() => list.itemAtIndex(1) !== null)
            expectShownAsItStands(list.itemAtIndex(1), "the entry")
        }
    }

    TestCase {
        name: "PlainComboBoxTheme"
        when: windowShown

        function cleanup() {
            Theme.dark = false
        }

        // WCAG's relative luminance and contrast ratio.
        function luminance(c) {
            const linear = v => v <= 0.03928 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4)
            return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b)
        }
        function contrast(a, b) {
            const la = luminance(a), lb = luminance(b)
            return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05)
        }

        function test_theListOpensOnTheCardWithTextInTheThemesColour_data() {
            return [{tag: "light", dark: false}, {tag: "dark", dark: true}]
        }

        function test_theListOpensOnTheCardWithTextInTheThemesColour(data) {
            Theme.dark = data.dark
            const root = createTemporaryObject(themedComboBox, suite)
            const box = findChild(root, "box")
            verify(box)
            box.popup.open()
            tryCompare(box.popup, "opened", true)
            const list = box.popup.contentItem
            tryVerify(() => list.itemAtIndex(2) !== null)
            // Not the highlighted entry: that one is tinted and readable either way.
            const entry = list.itemAtIndex(2)
            const label = entry.contentItem
            waitForRendering(suite)
            const shot = grabImage(suite)

            const corner = entry.mapToItem(suite, 0, 0)
            const blank = shot.pixel(corner.x + entry.width - 8, corner.y + entry.height / 2)
            // Compared as 8-bit colours: the theme computes its colours in floating point.
            compare(String(blank), String(Theme.card), "the list's background")

            // The text's most inked pixel: the glyphs' cores carry the text colour itself.
            const at = label.mapToItem(suite, 0, 0)
            let ink = blank
            for (let x = Math.floor(at.x); x < at.x + label.contentWidth; ++x) {
                for (let y = Math.floor(at.y); y < at.y + label.height; ++y) {
                    const p = shot.pixel(x, y)
                    if (contrast(p, Theme.card) > contrast(ink, Theme.card))
                        ink = p
                }
            }
            verify(contrast(ink, Theme.card) >= 4.5, "readable: " + ink + " on " + blank)
            const near = (a, b) => Math.abs(a - b) <= 24 / 255
            verify(near(ink.r, Theme.onSurface.r) && near(ink.g, Theme.onSurface.g) && near(ink.b, Theme.onSurface.b),
                   "the entry's text " + ink + " is the theme's " + Theme.onSurface)
        }
    }
}
