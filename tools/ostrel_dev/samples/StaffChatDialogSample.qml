import QtQuick
import QtQuick.Controls
import Ostrel.Social

// The chat with the table of the newest thread to staff.
Item {
    SocialPageModel {
        id: page
    }
    StaffChatDialog {
        id: dialog
        parent: Overlay.overlay
        tableId: page.threads.length > 0 ? page.threads[0].tableId : 0
        label: page.threads.length > 0 ? page.threads[0].label : "1"
    }
    Component.onCompleted: dialog.open()
}
