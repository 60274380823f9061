import QtQuick
import QtQuick.Controls
import Ostrel.Social

Item {
    TriviaQuestionsDialog {
        id: dialog
        parent: Overlay.overlay
    }
    Component.onCompleted: dialog.open()
}
