import QtQuick
import QtQuick.Controls
import Ostrel.Kit

Item {
    ConfirmDialog {
        id: dialog
        parent: Overlay.overlay
        title: Texts.hs("Cancelled")
        message: Texts.hs("That file is in use by another program. Close it and try again.")
        actionLabel: Texts.hs("OK")
        cancelLabel: Texts.hs("Cancel")
        danger: true
    }
    Component.onCompleted: dialog.open()
}
