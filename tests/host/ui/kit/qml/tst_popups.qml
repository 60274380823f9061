import QtQuick
import QtQuick.Controls
import QtTest
import Ostrel.Kit

// Every kind of the kit's pop-ups, opened from a control at each edge of the small windows: it
// lies inside the window, shows each entry's text whole and lets the keys reach every entry.
Item {
    id: top
    width: 1024
    height: 700

    readonly property var entries: ["Als Angenommen markieren", "Als In Zubereitung markieren", "Als Fertig markieren",
        "Als Serviert markieren", "Stornieren", "Menge ändern", "Notiz für die Küche hinzufügen",
        "Auf einen anderen Tisch verschieben", "Rechnung drucken", "Rabatt gewähren", "Bestellung erneut an die Küche senden",
        "Gast anrufen"]

    Component {
        id: menuButton
        Button {
            id: button
            property alias popup: menu
            property var texts: []
            width: 120
            text: "Mehr"
            onClicked: menu.open()
            PlainMenu {
                id: menu
                y: button.height
                Instantiator {
                    model: button.texts
                    delegate: PlainMenuItem { required property string modelData; text: modelData }
                    onObjectAdded: (index, object) => menu.insertItem(index, object)
                    onObjectRemoved: (index, object) => menu.removeItem(object)
                }
            }
        }
    }
    Component {
        id: comboBox
        PlainComboBox {
            property var texts: []
            width: 120
            model: texts
        }
    }
    Component {
        id: dropList
        Button {
            id: button
            property alias popup: list
            property var texts: []
            property int startAt: -1
            width: 120
            text: "Sprachen"
            onClicked: list.open()
            DropList {
                id: list
                current: button.startAt >= 0 && choices.count > button.startAt ? choices.itemAt(button.startAt) : null
                Repeater {
                    id: choices
                    model: button.texts
                    PlainCheckDelegate { required property string modelData; text: modelData; checkable: false }
                }
            }
        }
    }

    Component {
        id: picker
        Button {
            property alias popup: panel
            width: 120
            text: "Datum"
            onClicked: panel.open()
            DropPopup {
                id: panel
                Rectangle { implicitWidth: 320; implicitHeight: 360; color: "transparent" }
            }
        }
    }

    // Tips over things a press acts on but that are no button: a bar of a chart, a table drawn
    // under a mouse area.
    Component {
        id: tappedTip
        Rectangle {
            property alias tip: tip
            width: 120
            height: 40
            HoverHandler { id: hover }
            TapHandler {}
            PlainToolTip { id: tip; visible: hover.hovered; text: "Mon 3 March: 12 orders"; delay: 0 }
        }
    }
    Component {
        id: areaTip
        Item {
            property alias tip: tip
            width: 120
            height: 40
            MouseArea { id: area; anchors.fill: parent; hoverEnabled: true }
            PlainToolTip { id: tip; visible: area.containsMouse; text: "Terrace 4 · Ordered"; delay: 0 }
        }
    }

    TestCase {
        name: "ToolTips"
        when: windowShown

        function test_aPressClosesATipAndItStaysClosedWhileThePointerRests_data() {
            return [{tag: "tap handler", component: tappedTip}, {tag: "mouse area beside", component: areaTip}]
        }

        function test_aPressClosesATipAndItStaysClosedWhileThePointerRests(data) {
            const control = createTemporaryObject(data.component, top, {x: 200, y: 200})
            mouseMove(control, 60, 20)
            tryCompare(control.tip, "opened", true)
            mousePress(control, 60, 20)
            tryCompare(control.tip, "visible", false)
            mouseRelease(control, 60, 20)
            wait(0)
            verify(!control.tip.visible, "closed after the release")
            mouseMove(top, 5, 5)
        }
    }

    TestCase {
        name: "Popups"
        when: windowShown

        function cleanup() {
            top.width = 1024
            top.height = 700
        }

        function test_everyPopupStaysInsideWithWholeEntriesReachedByKeys_data() {
            const rows = []
            for (const size of [{w: 1024, h: 700}, {w: 1366, h: 768}]) {
                for (const kind of ["menu", "drop-down", "choice list"]) {
                    for (const edge of ["top-left", "top-right", "bottom-left", "bottom-right", "middle"])
                        rows.push({tag: kind + " at " + edge + " of " + size.w + "x" + size.h, kind: kind, edge: edge, size: size})
                }
            }
            return rows
        }

        // The entries of an open pop-up, in their order.
        function entriesOf(popup, kind) {
            if (kind === "drop-down") {
                const list = popup.contentItem
                const shown = []
                for (let i = 0; i < list.count; ++i) {
                    list.positionViewAtIndex(i, ListView.Contain)
                    shown.push(list.itemAtIndex(i))
                }
                return shown
            }
            const found = []
            const collect = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i]
                    if (child.text !== undefined && top.entries.indexOf(child.text) >= 0 && child.contentItem !== undefined)
                        found.push(child)
                    else
                        collect(child)
                }
            }
            collect(popup.contentItem)
            return found
        }

        function test_everyPopupStaysInsideWithWholeEntriesReachedByKeys(data) {
            top.width = data.size.w
            top.height = data.size.h
            const control = createTemporaryObject(data.kind === "menu" ? menuButton : data.kind === "drop-down" ? comboBox : dropList, top, {texts: top.entries})
            control.x = data.edge.endsWith("left") ? 0 : data.edge.endsWith("right") ? top.width - control.width : top.width / 2
            control.y = data.edge.startsWith("top") ? 0 : data.edge.startsWith("bottom") ? top.height - control.height : top.height / 2
            const popup = control.popup
            mouseClick(control)
            tryCompare(popup, "opened", true)

            const outer = popup.background.mapToItem(top, 0, 0)
            verify(outer.x >= 0 && outer.y >= 0, "inside from the top left: " + outer)
            verify(outer.x + popup.background.width <= top.width + 0.5 && outer.y + popup.background.height <= top.height + 0.5,
                   "inside to the bottom right: " + outer + " " + popup.background.width + "x" + popup.background.height)

            const entries = entriesOf(popup, data.kind)
            compare(entries.length, top.entries.length)
            for (const entry of entries) {
                const label = entry.contentItem
                verify(!label.truncated, "whole: " + entry.text)
            }

            // The keys walk to the last entry; it comes into view.
            for (let i = 0; i < top.entries.length + 2; ++i)
                keyClick(Qt.Key_Down)
            const last = data.kind === "drop-down" ? popup.contentItem.itemAtIndex(popup.contentItem.count - 1)
                                                   : entries[entries.length - 1]
            const keyed = data.kind === "drop-down" ? control.highlightedIndex === top.entries.length - 1
                                                    : data.kind === "menu" ? popup.currentIndex === top.entries.length - 1
                                                                           : last.activeFocus
            verify(keyed, "the keys reach the last entry")
            const at = last.mapToItem(popup.contentItem, 0, 0)
            verify(at.y >= -0.5 && at.y + last.height <= popup.contentItem.height + 0.5, "the last entry shows: " + at.y)
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "opened", false)
        }

        // A list of one choice opens with the keys on the chosen entry, scrolled into view.
        function test_aChoiceListOpensWithTheKeysOnItsCurrentEntry() {
            const control = createTemporaryObject(dropList, top, {texts: top.entries, startAt: 10, y: 600})
            mouseClick(control)
            tryCompare(control.popup, "opened", true)
            const chosen = control.popup.current
            verify(chosen.activeFocus)
            const at = chosen.mapToItem(control.popup.contentItem, 0, 0)
            verify(at.y >= -0.5 && at.y + chosen.height <= control.popup.contentItem.height + 0.5, "shows: " + at.y)
            keyClick(Qt.Key_Down)
            compare(control.Window.activeFocusItem.text, top.entries[11])
        }

        function test_aPickerStaysInside_data() {
            const rows = []
            for (const size of [{w: 1024, h: 700}, {w: 1366, h: 768}]) {
                for (const edge of ["top-left", "top-right", "bottom-left", "bottom-right", "middle"])
                    rows.push({tag: "picker at " + edge + " of " + size.w + "x" + size.h, edge: edge, size: size})
            }
            return rows
        }

        // A panel that is no list (the date picker's) drops inside the window from every edge.
        function test_aPickerStaysInside(data) {
            top.width = data.size.w
            top.height = data.size.h
            const control = createTemporaryObject(picker, top)
            control.x = data.edge.endsWith("left") ? 0 : data.edge.endsWith("right") ? top.width - control.width : top.width / 2
            control.y = data.edge.startsWith("top") ? 0 : data.edge.startsWith("bottom") ? top.height - control.height : top.height / 2
            mouseClick(control)
            tryCompare(control.popup, "opened", true)
            const outer = control.popup.background.mapToItem(top, 0, 0)
            verify(outer.x >= 0 && outer.y >= 0, "inside from the top left: " + outer)
            verify(outer.x + control.popup.background.width <= top.width + 0.5
                   && outer.y + control.popup.background.height <= top.height + 0.5, "inside to the bottom right: " + outer)
            keyClick(Qt.Key_Escape)
            tryCompare(control.popup, "opened", false)
        }
    }
}
