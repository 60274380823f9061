import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A labelled one-line field with its check's message, or a help line when all is well.
Column {
    id: root
    property string label
    property string help
    property string error
    property alias text: field.text
    property alias field: field
    property bool secret: false
    property bool digits: false
    // The most characters the field takes, with a counter under it; 0 for no limit.
    property int limit: 0
    signal edited(string text)
    spacing: 4

    Label {
        textFormat: Text.PlainText
        text: root.label
        font.pixelSize: Theme.labelLarge
        font.weight: Font.Medium
        color: Theme.onSurface
    }
    TextField {
        id: field
        width: parent.width
        echoMode: root.secret ? TextInput.Password : TextInput.Normal
        inputMethodHints: root.digits ? Qt.ImhDigitsOnly : Qt.ImhNone
        maximumLength: root.limit > 0 ? root.limit : 32767
        onTextEdited: root.edited(text)
    }
    Label {
        textFormat: Text.PlainText
        visible: text !== ""
        width: parent.width
        text: root.error !== "" ? root.error : root.help
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodySmall
        color: root.error !== "" ? Theme.error : Theme.muted
    }
    Label {
        textFormat: Text.PlainText
        objectName: "counter"
        visible: root.limit > 0
        width: parent.width
        horizontalAlignment: Text.AlignRight
        text: field.length + "/" + root.limit
        font.pixelSize: Theme.bodySmall
        color: Theme.muted
    }
}
