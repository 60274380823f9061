import QtQuick
import QtQuick.Controls
import QtTest
import Ostrel.Kit

// The kit's text and rings against what lies under them, in light and dark: 4.5:1 at least.
Item {
    id: top
    width: 800
    height: 600

    Component {
        id: snackBarHost
        SnackBarHost {}
    }
    Component {
        id: barWithAction
        BottomBar { text: "New order — table 4"; icon: "receipt"; actionText: "Open" }
    }
    Component {
        id: buttons
        Column {
            property alias filled: filled
            property alias danger: danger
            property alias outlined: outlined
            property alias plain: plain
            property alias chip: chip
            property alias chosenChip: chosenChip
            property alias field: field
            FilledButton { id: filled; text: "Save" }
            FilledButton { id: danger; text: "Delete"; danger: true }
            OutlinedButton { id: outlined; text: "Test print" }
            TextButton { id: plain; text: "Cancel" }
            KitChip { id: chip; text: "Waiter" }
            KitChip { id: chosenChip; text: "Owner"; selected: true }
            TextField { id: field; text: "4 guests" }
        }
    }

    TestCase {
        name: "Contrast"
        when: windowShown

        function init() {
            while (SnackBars.shown)
                SnackBars.dismiss()
        }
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
        function expectReadable(front, back, what) {
            const ratio = contrast(front, back)
            verify(ratio >= 4.5, what + ": " + front + " on " + back + " is " + ratio.toFixed(2) + ":1")
        }
        // The label under `item` that shows `text`.
        function labelOf(item, text) {
            if (item.text === text && item.color !== undefined && item.font !== undefined && item !== item.parent)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = labelOf(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }
        // A transparent background shows the card or the page under it.
        function grounds(background) {
            return background.color.a > 0.99 ? [background.color] : [Theme.card, Theme.background]
        }

        function test_theKitsTextAndRingsAreReadable_data() {
            return [{tag: "light", dark: false}, {tag: "dark", dark: true}]
        }

        function test_theKitsTextAndRingsAreReadable(data) {
            Theme.dark = data.dark
            const snack = createTemporaryObject(snackBarHost, top)
            for (const error of [true, false]) {
                if (error)
                    SnackBars.showError("The printer did not answer")
                else
                    SnackBars.showToast("Sent to the printer", "print")
                tryCompare(snack, "opened", true)
                const text = findChild(snack.contentItem, "bottomBarText")
                expectReadable(text.color, snack.background.color, error ? "error snack bar" : "toast")
                SnackBars.dismiss()
                tryCompare(snack, "opened", false)
            }

            // A staff alert's text and its "Open", on the bar.
            const bar = createTemporaryObject(barWithAction, top)
            bar.open()
            tryCompare(bar, "opened", true)
            expectReadable(findChild(bar.contentItem, "bottomBarText").color, bar.background.color, "alert")
            const open = findChild(bar.contentItem, "bottomBarAction")
            expectReadable(open.contentItem.color, bar.background.color, "alert's action")

            const set = createTemporaryObject(buttons, top)
            for (const button of [set.filled, set.danger, set.outlined, set.plain, set.chip, set.chosenChip]) {
                const label = labelOf(button.contentItem, button.text)
                verify(label, button.text)
                for (const ground of grounds(button.background))
                    expectReadable(label.color, ground, button.text)
            }

            // Reached by the keys, the chip shows the ring, readable on the card and on the page.
            set.chip.forceActiveFocus(Qt.TabFocusReason)
            const ring = findChild(set.chip, "focusRing")
            verify(ring && ring.visible)
            for (const ground of [Theme.card, Theme.background])
                expectReadable(ring.border.color, ground, "focus ring")

            set.field.forceActiveFocus()
            set.field.selectAll()
            expectReadable(set.field.selectedTextColor, set.field.selectionColor, "selected text")
        }
    }
}
