import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Settings

// A toast shown just before a dialog opens: it stays, beside the dialog and above its dim.
Item {
    StaffDialog {
        id: dialog
        parent: Overlay.overlay
    }
    Component.onCompleted: {
        SnackBars.showToast(Texts.hs("Saved. Guests see the change now."))
        dialog.open()
    }
}
