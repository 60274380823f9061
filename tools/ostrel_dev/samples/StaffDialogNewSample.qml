import QtQuick
import QtQuick.Controls
import Ostrel.Settings

// The staff dialog adding a member: the role chips are its last row.
Item {
    StaffDialog {
        id: dialog
        parent: Overlay.overlay
    }
    Component.onCompleted: dialog.open()
}
