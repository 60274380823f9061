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
        model: Texts.languages.map(code => ({ code: code, name: Texts.languageName(code) }))
        textRole: "name"
        valueRole: "code"
        currentIndex: Texts.languages.indexOf(Texts.shownLanguage(root.code))
        onActivated: index => root.chosen(Texts.languages[index])
    }
}
