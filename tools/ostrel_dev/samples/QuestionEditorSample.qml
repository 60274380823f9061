import QtQuick
import QtQuick.Controls
import Ostrel.Social
import Ostrel.Samples

// The sample's first question opened in English.
Item {
    QuestionEditor {
        id: dialog
        parent: Overlay.overlay
        question: SampleSocialFun.firstQuestion()
        language: "en"
    }
    Component.onCompleted: dialog.open()
}
