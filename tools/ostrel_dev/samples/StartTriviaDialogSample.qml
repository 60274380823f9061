import QtQuick
import QtQuick.Controls
import Ostrel.Social

Item {
    StartTriviaDialog {
        id: dialog
        parent: Overlay.overlay
    }
    Component.onCompleted: dialog.open()
}
