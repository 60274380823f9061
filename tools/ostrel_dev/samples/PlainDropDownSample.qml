import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// The kit's drop-down open over a card, beside its other plain controls, names holding markup.
Rectangle {
    color: Theme.background
    HostCard {
        x: 24
        y: 24
        width: 560
        height: 420
        Column {
            x: 24
            y: 24
            spacing: 12
            ControlFrame {
                width: 320
                PlainComboBox {
                    id: box
                    flat: true
                    model: ["Ann<img src=x>", "<b>Bold</b> Bat", "Cy &lt; Dee", "Main floor", "Terrace"]
                    currentIndex: 3
                }
            }
            Row {
                spacing: 12
                PlainCheckBox { text: "<b>b</b> ticked"; checked: true }
                PlainRadioButton { text: "&lt; chosen"; checked: true }
            }
            Row {
                spacing: 8
                FilledButton { text: "Save <b>b</b>" }
                OutlinedButton { text: "Cancel" }
                TextButton { text: "Later" }
            }
        }
    }
    Component.onCompleted: box.popup.open()
}
