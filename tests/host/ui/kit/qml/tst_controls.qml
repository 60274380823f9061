import QtQuick
import QtQuick.Controls
import QtTest
import QtQuick.Controls.Material
import Ostrel.Kit

Item {
    id: top
    width: 1280
    height: 800

    Component {
        id: modalWithForm
        HostModal {
            id: modal
            property int presses: 0
            property alias field: line
            property alias notes: area
            property alias main: mainButton
            parent: top
            title: "Order"
            body: Column {
                TextField { id: line; width: 200 }
                TextArea { id: area; width: 200; height: 80 }
            }
            footerItems: [
                TextButton { text: "Cancel" },
                FilledButton { id: mainButton; text: "Send"; onClicked: modal.presses += 1 }
            ]
        }
    }

    Component {
        id: modalEndingInTextButton
        HostModal {
            id: modal
            property alias field: line
            property int presses: 0
            parent: top
            body: TextField { id: line; width: 200 }
            footerItems: [
                FilledButton { text: "Send"; onClicked: modal.presses += 1 },
                TextButton { text: "Later" }
            ]
        }
    }

    // A small dialog whose body is far taller than the window, its last field ending the body.
    Component {
        id: tallModal
        HostModal {
            id: modal
            property int presses: 0
            property alias last: lastField
            property alias main: mainButton
            parent: top
            title: "Tables"
            body: Column {
                padding: 24
                spacing: 8
                Repeater {
                    model: 40
                    TextField { width: 300; text: "Table " + (index + 1) }
                }
                TextField { id: lastField; width: 300 }
            }
            footerItems: [
                TextButton { text: "Cancel" },
                FilledButton { id: mainButton; text: "Join"; onClicked: modal.presses += 1 }
            ]
        }
    }

    TestCase {
        name: "HostModalSmallWindow"
        when: windowShown

        function within(item) {
            const r = item.mapToItem(top, 0, 0, item.width, item.height)
            return r.x >= 0 && r.y >= 0 && r.x + r.width <= top.width && r.y + r.height <= top.height
        }

        function test_theFooterStaysInTheWindowAndTheBodyScrollsToTheFocusedField() {
            const modal = createTemporaryObject(tallModal, top)
            modal.open()
            tryCompare(modal, "opened", true)
            verify(modal.height <= top.height - 48)
            verify(within(modal.main))
            verify(!within(modal.last))
            modal.last.forceActiveFocus()
            tryVerify(() => within(modal.last))
            verify(within(modal.main))
            mouseClick(modal.main)
            compare(modal.presses, 1)
        }
    }

    TestCase {
        name: "HostModalEnter"
        when: windowShown

        function openModal(component) {
            const modal = createTemporaryObject(component, top)
            modal.open()
            tryCompare(modal, "opened", true)
            return modal
        }

        function test_enterInAOneLineFieldPressesAnEnabledFilledMainButton() {
            const modal = openModal(modalWithForm)
            modal.field.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(modal.presses, 1)
            keyClick(Qt.Key_Enter)
            compare(modal.presses, 2)
        }

        function test_enterPressesNothingWhenTheMainButtonIsDisabled() {
            const modal = openModal(modalWithForm)
            modal.main.enabled = false
            modal.field.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(modal.presses, 0)
        }

        function test_enterInAMultiLineFieldIsANewLine() {
            const modal = openModal(modalWithForm)
            modal.notes.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(modal.presses, 0)
            compare(modal.notes.text, "\n")
        }

        function test_enterPressesNothingWhenTheLastControlIsATextButton() {
            const modal = openModal(modalEndingInTextButton)
            modal.field.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(modal.presses, 0)
        }

        function test_sizesFollowTheWindow() {
            const modal = openModal(modalWithForm)
            compare(modal.width, 480)
            modal.size = PageLayout.Large
            compare(modal.width, 1200)
            compare(modal.height, 752)
        }
    }

    Component {
        id: stepper
        QuantityStepper {}
    }

    TestCase {
        name: "QuantityStepper"
        when: windowShown

        function findButton(item, name) {
            for (let i = 0; i < item.children.length; ++i)
                if (item.children[i].objectName === name)
                    return item.children[i]
            return null
        }

        function test_limits_data() {
            return [
                {tag: "at lowest with remove", quantity: 1, lowest: 1, highest: 99, removable: true, minus: true, icon: "delete_outline", plus: true},
                {tag: "at lowest without remove", quantity: 1, lowest: 1, highest: 99, removable: false, minus: false, icon: "remove", plus: true},
                {tag: "at highest", quantity: 99, lowest: 1, highest: 99, removable: false, minus: true, icon: "remove", plus: false},
                {tag: "between", quantity: 5, lowest: 1, highest: 9, removable: true, minus: true, icon: "remove", plus: true},
            ]
        }

        function test_limits(data) {
            const item = createTemporaryObject(stepper, top, {quantity: data.quantity, lowest: data.lowest,
                                                               highest: data.highest, removable: data.removable})
            const minus = findButton(item, "minus")
            const plus = findButton(item, "plus")
            compare(minus.enabled, data.minus)
            compare(minus.iconName, data.icon)
            compare(plus.enabled, data.plus)
        }

        function test_buttonsReportTheNextQuantityOrTheRemoval() {
            const item = createTemporaryObject(stepper, top, {quantity: 1, removable: true})
            const changes = createTemporaryObject(signalSpyComponent, top, {target: item, signalName: "changed"})
            const removals = createTemporaryObject(signalSpyComponent, top, {target: item, signalName: "removed"})
            mouseClick(findButton(item, "plus"))
            compare(changes.count, 1)
            compare(changes.signalArguments[0][0], 2)
            mouseClick(findButton(item, "minus"))
            compare(removals.count, 1)
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }

    Component {
        id: chips
        WeekdayChips { width: 600 }
    }

    TestCase {
        name: "WeekdayChips"
        when: windowShown

        function chip(item, day) {
            return findChild(item, "day" + day)
        }

        function test_selectedDaysAndTheToggleReport() {
            Texts.language = "en"
            const item = createTemporaryObject(chips, top, {days: [1, 7]})
            verify(chip(item, 1).selected)
            verify(!chip(item, 2).selected)
            compare(chip(item, 7).text, "Sun")
            const toggles = createTemporaryObject(signalSpyComponent, top, {target: item, signalName: "toggled"})
            mouseClick(chip(item, 7))
            compare(toggles.signalArguments[0][0], 7)
            compare(toggles.signalArguments[0][1], false)
            mouseClick(chip(item, 3))
            compare(toggles.signalArguments[1][0], 3)
            compare(toggles.signalArguments[1][1], true)
            // The owner keeps the set: nothing changes until it is given back.
            verify(!chip(item, 3).selected)
        }

        function test_noDayChosenShowsNoChipSelected() {
            const item = createTemporaryObject(chips, top, {days: []})
            for (let day = 1; day <= 7; ++day)
                verify(!chip(item, day).selected)
        }
    }

    Component {
        id: descriptions
        LTextFields { width: 400; fieldWord: "Description"; languages: ["en", "mn"]; lines: 3 }
    }

    TestCase {
        name: "LTextFields"
        when: windowShown

        function test_multiLineFieldsTakeNewLinesAndKeepOtherLanguages() {
            const item = createTemporaryObject(descriptions, top, {value: {en: "Soup", ru: "Суп"}})
            const edits = createTemporaryObject(signalSpyComponent, top, {target: item, signalName: "edited"})
            const field = findChild(item, "field-en")
            verify(field.height >= 3 * field.font.pixelSize)
            field.forceActiveFocus()
            field.cursorPosition = field.length
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_H)
            compare(field.text, "Soup\nh")
            compare(edits.signalArguments[edits.count - 1][0], {en: "Soup\nh", ru: "Суп"})
        }
    }

    Component {
        id: droppedChecks
        Item {
            property alias popup: drop
            property alias check: box
            width: 200
            height: 40
            DropPopup {
                id: drop
                CheckBox { id: box; checked: true; text: "English" }
            }
        }
    }

    TestCase {
        name: "PopupColours"
        when: windowShown

        function test_aPopUpsControlsTakeTheThemesAccentInLightAndDark_data() {
            return [{tag: "light", dark: false}, {tag: "dark", dark: true}]
        }
        function test_aPopUpsControlsTakeTheThemesAccentInLightAndDark(data) {
            Theme.dark = data.dark
            const set = createTemporaryObject(droppedChecks, top)
            set.popup.open()
            tryCompare(set.popup, "opened", true)
            compare(String(set.check.Material.accent), String(Theme.primary))
            compare(set.check.Material.theme, data.dark ? Material.Dark : Material.Light)
            Theme.dark = false
        }
    }

    Component {
        id: keyStops
        Column {
            property alias before: first
            property alias toggle: switchField
            property alias notes: notes
            property alias after: last
            TextField { id: first; width: 200 }
            SwitchField { id: switchField; label: "Guests can add a tip"; onToggledTo: on => value = on }
            TextArea { id: notes; width: 200; height: 60; text: "Ask for" }
            TextField { id: last; width: 200 }
        }
    }

    TestCase {
        name: "KeyStops"
        when: windowShown

        function test_aSwitchIsOneTabStopWithARingAndTabLeavesAMultiLineField() {
            const set = createTemporaryObject(keyStops, top)
            set.before.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(set.toggle.activeFocus, "the switch field takes the focus itself")
            const ring = findChild(set.toggle, "focusRing")
            verify(ring && ring.visible, "and shows the ring")
            keyClick(Qt.Key_Space)
            compare(set.toggle.value, true)
            keyClick(Qt.Key_Tab)
            verify(set.notes.activeFocus, "one Tab later the next field has the focus")
            keyClick(Qt.Key_Tab)
            compare(set.notes.text, "Ask for")
            verify(set.after.activeFocus)
            keyClick(Qt.Key_Tab, Qt.ShiftModifier)
            verify(set.notes.activeFocus)
        }
    }

    Component {
        id: snackBarHost
        SnackBarHost {}
    }

    Component {
        id: modalOfHeight
        HostModal {
            property real bodyHeight: 80
            parent: top
            title: "Add staff"
            body: Item { implicitWidth: 300; implicitHeight: bodyHeight }
            footerItems: [FilledButton { text: "Save" }]
        }
    }

    Component {
        id: barWithAction
        BottomBar {
            property int acted: 0
            icon: "receipt"
            text: "New order — table 4"
            actionText: "Open"
            onActionClicked: acted += 1
        }
    }

    Component {
        id: confirmation
        ConfirmDialog {
            parent: top
            title: "Remove table 4?"
            message: "Its orders stay in the reports."
            actionLabel: "Remove"
            cancelLabel: "Cancel"
        }
    }

    TestCase {
        name: "SnackBarHost"
        when: windowShown

        function init() {
            while (SnackBars.shown)
                SnackBars.dismiss()
        }

        // Drawn under a modal's dimmed overlay, the snack bar's colour would come out mixed with the dim.
        function test_aSnackBarStandsAboveAnOpenModalsDimmedOverlay_data() {
            return [
                {tag: "refusal", error: true, text: "Enter a name", colour: Theme.error},
                {tag: "toast", error: false, text: "Sent to the printer", colour: Theme.inverseSurface},
            ]
        }

        function test_aSnackBarStandsAboveAnOpenModalsDimmedOverlay(data) {
            const modal = createTemporaryObject(modalWithForm, top)
            modal.open()
            tryCompare(modal, "opened", true)
            const snack = createTemporaryObject(snackBarHost, top)
            if (data.error)
                SnackBars.showError(data.text)
            else
                SnackBars.showToast(data.text, "print")
            tryCompare(snack, "opened", true)
            compare(findChild(snack.contentItem, "bottomBarText").text, data.text)
            waitForRendering(top)
            const shot = grabImage(top)
            const edge = shot.pixel(snack.x + 4, snack.y + snack.height / 2)
            // Compared as 8-bit colours: the theme computes its colours in floating point.
            compare(String(edge), String(data.colour), "the snack bar's edge")
        }

        // A refusal while a dialog is open leaves the dialog's fields in view: the bar stands
        // beside the dialog, or, over a dialog as tall as the window, above its footer and
        // within its width. A bar already shown when the dialog opens stays and moves there.
        function test_aSnackBarCoversNoFieldOfAnOpenDialog_data() {
            return [
                {tag: "short dialog", bodyHeight: 80, snackFirst: false},
                {tag: "dialog as tall as the window", bodyHeight: 2000, snackFirst: false},
                {tag: "short dialog over a shown bar", bodyHeight: 80, snackFirst: true},
                {tag: "tall dialog over a shown bar", bodyHeight: 2000, snackFirst: true},
            ]
        }

        function test_aSnackBarCoversNoFieldOfAnOpenDialog(data) {
            const snack = createTemporaryObject(snackBarHost, top)
            // Shown however long a busy machine takes to open the dialog.
            findChild(snack, "displayTimer").interval = 3600 * 1000
            const show = () => {
                SnackBars.showError("Choose a role for this staff member before saving, so the right pages open for them")
                tryCompare(snack, "opened", true)
            }
            if (data.snackFirst)
                show()
            const modal = createTemporaryObject(modalOfHeight, top, {bodyHeight: data.bodyHeight})
            modal.open()
            tryCompare(modal, "opened", true)
            if (!data.snackFirst)
                show()
            verify(snack.opened && SnackBars.shown, "the bar stays open")
            const bodyView = findChild(modal.contentItem, "modalBody")
            const footerRow = findChild(modal.contentItem, "modalFooter")
            // Checked as the frame settles, without waiting for frames that nothing asks for.
            tryVerify(() => {
                const bar = snack.contentItem.parent.mapToItem(top, 0, 0, snack.width, snack.height)
                const frame = modal.contentItem.mapToItem(top, 0, 0, modal.width, modal.height)
                const body = bodyView.mapToItem(top, 0, 0, bodyView.width, bodyView.height)
                const footer = footerRow.mapToItem(top, 0, 0)
                if (data.bodyHeight < 1000)
                    return bar.y >= frame.y + frame.height || bar.y + bar.height <= frame.y
                return bar.x >= frame.x && bar.x + bar.width <= frame.x + frame.width
                    && bar.y + bar.height <= footer.y && bar.y >= body.y
            }, 5000, data.bodyHeight < 1000 ? "beside the dialog"
                                            : "within the dialog's width, above the footer, over the body under the title")
        }

        // Whatever dialog dims the window, the bar stays above the dim and its action waits
        // until the dialog closes: what it leads to lies under the dialog.
        function test_anActionWaitsWhileADialogIsOpen_data() {
            return [{tag: "modal frame", dialog: modalOfHeight}, {tag: "confirmation", dialog: confirmation}]
        }

        function test_anActionWaitsWhileADialogIsOpen(data) {
            const bar = createTemporaryObject(barWithAction, top)
            bar.open()
            tryCompare(bar, "opened", true)
            const action = findChild(bar.contentItem, "bottomBarAction")
            verify(action.visible)
            const dialog = createTemporaryObject(data.dialog, top)
            dialog.open()
            tryCompare(dialog, "opened", true)
            tryCompare(bar, "actionShown", false)
            verify(!action.visible)
            verify(bar.opened, "the bar stays")
            waitForRendering(top)
            const edge = grabImage(top).pixel(bar.x + 4, bar.y + bar.height / 2)
            compare(String(edge), String(Theme.inverseSurface), "the bar's edge, above the dim")
            dialog.close()
            tryCompare(bar, "actionShown", true)
            verify(action.visible)
            mouseClick(action)
            compare(bar.acted, 1)
        }
    }

    Component {
        id: titleActions
        TitleActions {
            property alias first: first
            property alias second: second
            Label { text: "Promotions" }
            actions: [
                Button { id: first; text: "New promotion" },
                Button { id: second; text: "Flash sale" }
            ]
        }
    }

    TestCase {
        name: "TitleActions"
        when: windowShown

        // Beside the title they end at the row's end; under it they start at its start.
        function test_actionsShareOneRowInReadingOrder_data() {
            return [{tag: "beside", width: 1000, end: true}, {tag: "under", width: 600, end: false}]
        }

        function test_actionsShareOneRowInReadingOrder(data) {
            const item = createTemporaryObject(titleActions, top, {width: data.width})
            waitForRendering(item)
            const first = item.first.mapToItem(item, 0, 0)
            const second = item.second.mapToItem(item, 0, 0)
            compare(first.y, second.y)
            verify(first.x + item.first.width <= second.x)
            if (data.end)
                fuzzyCompare(second.x + item.second.width, item.width, 1)
            else
                compare(first.x, 0)
        }
    }

    Component {
        id: timeField
        TimeField { width: 200 }
    }
    // The time field as the dialogs hold it: its picker opens over a modal dialog.
    Component {
        id: timeFieldInDialog
        HostModal {
            property alias field: field
            parent: top
            title: "Breakfast"
            body: Column {
                padding: 24
                TimeField { id: field; width: 200; label: "From" }
            }
            footerItems: [FilledButton { text: "Save" }]
        }
    }

    Component {
        id: names
        LTextFields { width: 400; fieldWord: "Name"; languages: ["en", "mn"]; required: true; open: true }
    }

    TestCase {
        name: "FieldLabels"
        when: windowShown

        // The visible texts under an item, in their order.
        function shownTexts(item) {
            let texts = []
            if (!item.visible)
                return texts
            if (typeof item.text === "string" && item.text !== "")
                texts.push(item.text)
            for (let i = 0; i < item.children.length; ++i)
                texts = texts.concat(shownTexts(item.children[i]))
            return texts
        }

        function test_filledFieldsKeepTheirLabelAndLanguage() {
            Texts.language = "en"
            const item = createTemporaryObject(names, top, {value: {en: "Soups", mn: "Шөл"}})
            compare(findChild(item, "field-mn").text, "Шөл")
            const texts = shownTexts(item)
            verify(texts.indexOf("Name · English") >= 0, texts)
            verify(texts.indexOf("Name · Монгол") >= 0, texts)
        }

        function test_theCheckShowsOnlyOnceSaveIsPressed() {
            Texts.language = "en"
            const item = createTemporaryObject(names, top, {value: {}})
            const message = "Name: fill in at least one language"
            compare(item.check, message)
            verify(shownTexts(item).indexOf(message) < 0)
            item.checking = true
            verify(shownTexts(item).indexOf(message) >= 0)
            findChild(item, "field-mn").forceActiveFocus()
            keyClick(Qt.Key_A)
            verify(shownTexts(item).indexOf(message) < 0)
        }

        function test_aTimeFieldShowsItsLabelBesideTheTime() {
            Texts.language = "en"
            const item = createTemporaryObject(timeField, top, {label: "From", minutes: 75})
            const texts = shownTexts(item)
            verify(texts.indexOf("From") >= 0 && texts.indexOf("01:15") >= 0, texts)
        }
    }

    TestCase {
        name: "TimeField"
        when: windowShown

        SignalSpy {
            id: picks
            signalName: "picked"
        }

        function openedOn(minutes, how, inDialog) {
            let item
            if (inDialog) {
                const dialog = createTemporaryObject(timeFieldInDialog, top)
                dialog.open()
                tryCompare(dialog, "opened", true)
                item = dialog.field
                item.minutes = minutes
            } else {
                item = createTemporaryObject(timeField, top, {label: "From", minutes: minutes})
            }
            picks.target = item
            picks.clear()
            const field = findChild(item, "timeText")
            const picker = findChild(item, "timePicker")
            if (how === "click") {
                mouseClick(field)
            } else {
                field.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_7)
            }
            tryCompare(picker, "opened", true)
            return picker
        }

        function test_aTypedHourReplacesTheShownOneAndEnterStoresIt_data() {
            return [{tag: "picker opened by a click", how: "click"}, {tag: "digit typed into the field", how: "type"}]
        }

        function test_aTypedHourReplacesTheShownOneAndEnterStoresIt(data) {
            const picker = openedOn(8 * 60, data.how)
            if (data.how === "click")
                keyClick(Qt.Key_7)
            keyClick(Qt.Key_Return)
            tryCompare(picker, "opened", false)
            compare(picks.count, 1)
            compare(picks.signalArguments[0][0], 7 * 60)
        }

        function test_aWheelStepOverTheHourChangesIt_data() {
            return [{tag: "on a page", inDialog: false}, {tag: "in a dialog", inDialog: true}]
        }

        // Over a modal dialog, Qt's overlay gave the picker's wheel to the dialog, which dropped it.
        function test_aWheelStepOverTheHourChangesIt(data) {
            const picker = openedOn(8 * 60 + 30, "click", data.inDialog)
            const hours = findChild(picker.contentItem, "hours")
            mouseWheel(hours, hours.width / 2, hours.height / 2, 0, 120)
            compare(hours.value, 9)
            keyClick(Qt.Key_Return)
            compare(picks.signalArguments[0][0], 9 * 60 + 30)
        }
    }

    Component {
        id: floorCanvas
        FloorCanvas {
            layout: ({tables: [{tableId: 7, label: "7", x: 100, y: 50, width: 110, height: 90, shape: "round"}],
                      zones: [{id: 1, kind: "area", label: "", x: 0, y: 0, width: 500, height: 300}]})
            tableDelegate: Component { FloorTableView { objectName: "table" + placement.tableId } }
        }
    }

    Component {
        id: floorTabs
        Rectangle { height: 48 }
    }

    TestCase {
        name: "FloorCanvas"
        when: windowShown

        function box(item) {
            const corner = item.mapToItem(top, 0, 0)
            return [corner.x, corner.y, item.width, item.height]
        }

        function test_theMapIsDrawnToScaleWhereItsFrameSays_data() {
            return [
                // Hugging: the frame is the map's, centred in the space.
                {tag: "hug", props: {width: 1200, height: 625}, frame: [100, 0, 1000, 625], map: [100, 0, 1000, 625]},
                {tag: "hug top left", props: {width: 1000, height: 700, alignment: Qt.AlignTop | Qt.AlignLeft},
                 frame: [0, 0, 1000, 625], map: [0, 0, 1000, 625]},
                {tag: "expand", props: {width: 2000, height: 625, expand: true}, frame: [0, 0, 2000, 625], map: [500, 0, 1000, 625]},
                // Tabs take 48 px and the divider one more; the map fits the rest.
                {tag: "tabs", props: {width: 1000, height: 674, alignment: Qt.AlignTop | Qt.AlignHCenter, tabs: floorTabs},
                 frame: [0, 0, 1000, 674], map: [0, 49, 1000, 625]},
                {tag: "half", props: {width: 500, height: 625, expand: true}, frame: [0, 0, 500, 625], map: [0, 156.25, 500, 312.5]},
            ]
        }

        function test_theMapIsDrawnToScaleWhereItsFrameSays(data) {
            const canvas = createTemporaryObject(floorCanvas, top, data.props)
            compare(box(canvas.mapItem), data.map)
            compare(box(canvas.mapItem.parent.parent), data.frame)
            const s = canvas.mapScale
            const table = findChild(canvas, "table7")
            compare(table.mapScale, s)
            compare(box(table), [data.map[0] + 100 * s, data.map[1] + 50 * s, 110 * s, 90 * s])
        }
    }

    Component {
        id: zoneView
        FloorZoneView { width: 200; height: 100; mapScale: 1 }
    }

    Component {
        id: tableView
        FloorTableView { width: 110; height: 90; mapScale: 1; tone: "#2E7D32" }
    }

    TestCase {
        name: "FloorLooks"
        when: windowShown

        function test_zones_data() {
            return [
                {tag: "area", zone: {kind: "area", label: "Terrace"}, selected: false, alpha: 0.35, border: 1, text: true},
                {tag: "area without a label", zone: {kind: "area", label: ""}, selected: false, alpha: 0.35, border: 1, text: false},
                {tag: "label", zone: {kind: "label", label: "Bar"}, selected: false, alpha: 0, border: 0, text: true},
                {tag: "selected label", zone: {kind: "label", label: "Bar"}, selected: true, alpha: 0, border: 3, text: true},
                {tag: "wall", zone: {kind: "wall", label: "Wall"}, selected: false, alpha: 0.65, border: 0, text: false},
            ]
        }

        function test_zones(data) {
            const item = createTemporaryObject(zoneView, top, {zone: data.zone, selected: data.selected})
            const fill = findChild(item, "fill")
            fuzzyCompare(fill.color.a, data.alpha, 0.01)
            compare(fill.border.width, data.border)
            compare(findChild(item, "text").visible, data.text)
        }

        function test_tables_data() {
            return [
                {tag: "round", placement: {label: "4", shape: "round", width: 110, height: 90}, selected: false, dimmed: false,
                 radius: 45, border: 2.5, opacity: 1, caption: "Ordered"},
                {tag: "no caption", placement: {label: "4", shape: "rect", width: 110, height: 90}, selected: false, dimmed: false,
                 radius: 14, border: 2.5, opacity: 1, caption: ""},
                {tag: "dimmed and selected", placement: {label: "4", shape: "rect", width: 110, height: 90}, selected: true, dimmed: true,
                 radius: 14, border: 4, opacity: 0.55, caption: ""},
            ]
        }

        function test_tables(data) {
            const item = createTemporaryObject(tableView, top, {placement: data.placement, selected: data.selected,
                                                                dimmed: data.dimmed, caption: data.caption})
            const face = findChild(item, "face")
            compare(face.radius, data.radius)
            compare(face.border.width, data.border)
            compare(Qt.colorEqual(face.border.color, data.selected ? Theme.primary : item.tone), true)
            compare(item.opacity, data.opacity)
            compare(findChild(item, "caption").visible, data.caption !== "")
        }

        // The label keeps its full size while it fits; on a small map a two-word caption gives way
        // to it, and both stay whole inside the table.
        function test_theTablesLabelStaysReadableUnderItsCaption_data() {
            return [
                {tag: "full size", size: [110, 90], scale: 1, caption: "Ordered", titleSize: 26},
                {tag: "small map, calling", size: [72, 60], scale: 0.66, caption: "Call waiter", titleSize: 14},
                {tag: "small map, long word", size: [72, 60], scale: 0.66, caption: "Rechnung", titleSize: 14},
            ]
        }

        function test_theTablesLabelStaysReadableUnderItsCaption(data) {
            const item = createTemporaryObject(tableView, top, {width: data.size[0], height: data.size[1], mapScale: data.scale,
                                                                placement: {label: "12", shape: "rect", width: 110, height: 90},
                                                                caption: data.caption, tone: "#C62828"})
            waitForRendering(item)
            const title = findChild(item, "title")
            const caption = findChild(item, "caption")
            verify(title.fontInfo.pixelSize >= data.titleSize, "title at " + title.fontInfo.pixelSize)
            verify(!title.truncated)
            verify(!caption.truncated, "caption cut at " + caption.fontInfo.pixelSize)
            verify(title.height + caption.height <= item.height - 2 * FloorMap.tableInset(data.scale) + 0.5)
        }
    }

    Component {
        id: requestTile
        RequestTile {}
    }

    TestCase {
        name: "RequestTile"
        when: windowShown

        function tile(type, props) {
            return createTemporaryObject(requestTile, top, Object.assign({
                request: {id: 1, tableId: 4, tableLabel: "4", type: type, createdAt: Date.now(), note: ""}
            }, props))
        }

        function shown(item, name) {
            const found = findChild(item, name)
            return found !== null && found.visible
        }

        function test_theButtonsSitAtTheRowsEndFrom520AndUnderItBelow() {
            const wide = tile("waiter", {width: 520})
            waitForRendering(wide)
            const end = findChild(wide, "done").mapToItem(wide, 0, 0)
            verify(end.y < 30)
            verify(end.x > 300)
            const narrow = tile("waiter", {width: 519})
            waitForRendering(narrow)
            const under = findChild(narrow, "done").mapToItem(narrow, 0, 0)
            verify(under.y >= 44)
            compare(under.x, 56)
        }

        function test_theBadgeTurnsToTheErrorColourWithTheLateWait_data() {
            return [
                {tag: "4 minutes", minutes: 4, level: 1, late: false},
                {tag: "5 minutes", minutes: 5, level: 2, late: true},
            ]
        }

        function test_theBadgeTurnsToTheErrorColourWithTheLateWait(data) {
            const item = createTemporaryObject(requestTile, top, {width: 600, request:
                {id: 1, tableId: 4, tableLabel: "4", type: "water", createdAt: Date.now() - data.minutes * 60000, note: ""}})
            const wait = findChild(item, "wait")
            compare(wait.level, data.level)
            compare(wait.tone, Theme.waitColor(data.level))
            compare(findChild(item, "badge").tone, data.late ? Theme.error : Theme.primary)
        }

        function test_aCompactRowsBadgeTurnsLateOnItsOwnClock() {
            const item = createTemporaryObject(requestTile, top, {width: 600, compact: true, request:
                {id: 1, tableId: 4, tableLabel: "4", type: "water", createdAt: Date.now() - 298500, note: ""}})
            const badge = findChild(item, "compactBadge")
            compare(badge.tone, Theme.primary)
            tryCompare(badge, "tone", Theme.error, 4000)
        }

        function test_whichActionsEachKindOfRequestOffers_data() {
            return [
                {tag: "bill in full", type: "bill", compact: false, names: ["done"]},
                {tag: "celebration in full", type: "celebration", compact: false, names: ["celebrate", "done"]},
                {tag: "bill in the compact list is only opened", type: "bill", compact: true, names: ["compactOpenBill"]},
                {tag: "celebration in the compact list", type: "celebration", compact: true, names: ["compactCelebrate", "compactDone"]},
                {tag: "water in the compact list", type: "water", compact: true, names: ["compactDone"]},
            ]
        }

        function test_whichActionsEachKindOfRequestOffers(data) {
            const item = tile(data.type, {width: 600, compact: data.compact})
            for (const name of ["done", "celebrate", "compactOpenBill", "compactCelebrate", "compactDone"])
                compare(shown(item, name), data.names.indexOf(name) >= 0, name)
        }
    }

    Component {
        id: languageDropdown
        StaffLanguageDropdown { editable: false }
    }

    Component {
        id: languageRoot
        LanguageRoot {
            anchors.fill: parent
            content: Component {
                Label {
                    objectName: "orders"
                    text: Texts.hs("Orders")
                    property string typed: ""
                }
            }
        }
    }

    TestCase {
        name: "StaffLanguage"
        when: windowShown

        function test_choosingALanguageRebuildsEverythingBelowTheRoot() {
            Texts.language = "en"
            const root = createTemporaryObject(languageRoot, top)
            const before = findChild(root, "orders")
            compare(before.text, "Orders")
            before.typed = "kept?"

            Texts.language = "ru"
            const after = findChild(root, "orders")
            compare(after.text, "Заказы")
            compare(after.typed, "")
            compare(root.builds, 2)
            Texts.language = "en"
        }

        function test_theDropdownShowsEnglishForALanguageStaffCannotChoose() {
            const dropdown = createTemporaryObject(languageDropdown, top, {code: "fr"})
            const box = findChild(dropdown, "languageBox")
            compare(box.displayText, "English")
            verify(!box.enabled)
        }
    }

    Component {
        id: busyButton
        BusyButton {
            property int starts: 0
            property var settle: ({})
            text: "Save"
            busyAction: () => {
                starts += 1
                return new Promise((resolve, reject) => settle = { resolve, reject })
            }
        }
    }

    TestCase {
        name: "BusyButton"
        when: windowShown

        function test_oneActionAtATimeAndEnabledAgainWhenItEnds_data() {
            return [{ tag: "succeeded", fails: false }, { tag: "failed", fails: true }]
        }

        function test_oneActionAtATimeAndEnabledAgainWhenItEnds(data) {
            const button = createTemporaryObject(busyButton, top)
            waitForRendering(button)
            mouseDoubleClickSequence(button)
            button.clicked()
            compare(button.starts, 1)
            verify(button.busy)
            verify(!button.enabled)
            if (data.fails)
                button.settle.reject(new Error("printer offline"))
            else
                button.settle.resolve()
            tryCompare(button, "enabled", true)
            mouseClick(button)
            compare(button.starts, 2)
        }

        function test_aPlainFunctionEndsAtOnce() {
            let calls = 0
            const button = createTemporaryObject(busyButton, top, { busyAction: () => { calls += 1 } })
            button.clicked()
            compare(calls, 1)
            // Within a double click's time a second press belongs to the first.
            button.clicked()
            compare(calls, 1)
            tryCompare(button, "enabled", true)
            button.clicked()
            compare(calls, 2)
        }
    }
}
