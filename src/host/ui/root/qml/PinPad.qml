import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Host

// Six dots, a keypad and the keyboard for a PIN of 4 to 6 digits. The pad keeps the keyboard
// focus, unless staff tab away from it or a dialog lies above it.
FocusScope {
    id: root
    property string error
    property bool busy: false
    property bool locked: false
    property double lastTab: 0
    readonly property alias entry: entry
    signal submitted(string pin)

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight
    activeFocusOnTab: true
    Accessible.name: Texts.hs("PIN pad")

    PinEntry {
        id: entry
        busy: root.busy
        locked: root.locked
        onSubmitted: pin => root.submitted(pin)
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
            root.lastTab = Date.now()
            event.accepted = false
            return
        }
        event.accepted = entry.key(event.key, event.text, (event.modifiers & Qt.KeypadModifier) !== 0)
    }

    function dialogAbove() {
        const overlay = root.Overlay.overlay
        if (!overlay)
            return false
        for (let i = 0; i < overlay.children.length; ++i)
            if (overlay.children[i].visible)
                return true
        return false
    }
    function takeKeyboard() {
        if (root.activeFocus || dialogAbove())
            return
        const now = root.Window.activeFocusItem
        if (Date.now() - root.lastTab < 500 && now && now !== root)
            return
        root.forceActiveFocus()
    }
    onActiveFocusChanged: if (!activeFocus) Qt.callLater(takeKeyboard)
    Component.onCompleted: Qt.callLater(takeKeyboard)

    ColumnLayout {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 0

        Row {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 32
            Repeater {
                model: 6
                Item {
                    required property int index
                    width: 28
                    height: 32
                    Rectangle {
                        anchors.centerIn: parent
                        width: 16
                        height: 16
                        radius: 8
                        readonly property bool filled: entry.count > parent.index
                        color: filled ? Theme.primary : "transparent"
                        border.width: 2
                        border.color: filled || parent.index < 4 ? Theme.primary : Theme.outlineVariant
                    }
                }
            }
        }
        // A long message (the lockout's countdown in some languages) wraps rather than lose its
        // end; a number keeps its unit on its line.
        Label {
            objectName: "pinError"
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            Layout.minimumHeight: 28
            Layout.maximumWidth: 3 * 96
            text: root.error.replace(/(\d) (?=\S)/g, "$1\u00a0")
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: Theme.bodyMedium
            color: Theme.error
        }
        GridLayout {
            Layout.alignment: Qt.AlignHCenter
            columns: 3
            columnSpacing: 12
            rowSpacing: 12
            Repeater {
                model: ["1", "2", "3", "4", "5", "6", "7", "8", "9"]
                PinKey {
                    required property string modelData
                    text: modelData
                    enabled: !root.locked
                    onClicked: entry.press(Number(modelData))
                }
            }
            PinKey {
                glyph: "backspace"
                onClicked: entry.back()
            }
            PinKey {
                text: "0"
                enabled: !root.locked
                onClicked: entry.press(0)
            }
            PinKey {
                id: submit
                glyph: root.locked ? "lock_clock" : "check"
                spinning: root.busy
                enabled: entry.canSubmit
                onClicked: entry.submit()
            }
        }
    }
}
