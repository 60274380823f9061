import QtQuick
import QtQuick.Controls
import Ostrel.Social

Item {
    CelebrateDialog {
        id: dialog
        parent: Overlay.overlay
    }
    Component.onCompleted: dialog.open()
}
