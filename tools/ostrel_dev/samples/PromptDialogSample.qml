import QtQuick
import QtQuick.Controls
import Ostrel.Kit

Item {
    PromptDialog {
        id: dialog
        parent: Overlay.overlay
        title: Texts.hs("Enter a number")
        text: "25"
        numberMode: true
        minimum: 1
        maximum: 20
        actionLabel: Texts.hs("OK")
    }
    Component.onCompleted: { dialog.open(); dialog.submit() }
}
