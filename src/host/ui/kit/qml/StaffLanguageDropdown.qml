import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// The nine staff languages by their own names; disabled when nobody listens for a choice.
ControlFrame {
    id: root
    property string code
    property bool editable: true
    signal chosen(string code)

    PlainComboBox {
        id: box
        objectName: "languageBox"
        flat: true
        enabled: root.editable
        model: Texts.languages
        displayText: Texts.languageName(Texts.shownLanguage(root.code))
        currentIndex: Texts.languages.indexOf(Texts.shownLanguage(root.code))
        delegate: PlainItemDelegate {
            required property string modelData
            width: box.width
            text: Texts.languageName(modelData)
        }
        onActivated: index => root.chosen(Texts.languages[index])
    }
}
