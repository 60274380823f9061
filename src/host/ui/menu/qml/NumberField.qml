import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// A number typed in a field with its label above, an optional suffix and hint line; only the
// characters of `pattern` (a character class) are taken.
ColumnLayout {
    id: root
    property string label
    property string hint
    property string suffix
    property string start
    property string pattern: "[0-9]"
    property bool decimals: false
    property string error
    readonly property alias field: field
    signal typed(string text)
    spacing: 4

    MutedText { visible: root.label !== ""; small: true; text: root.label }
    RowLayout {
        spacing: 6
        TextField {
            id: field
            Layout.fillWidth: true
            text: root.start
            inputMethodHints: root.decimals ? Qt.ImhFormattedNumbersOnly : Qt.ImhDigitsOnly
            validator: RegularExpressionValidator { regularExpression: new RegExp("^" + root.pattern + "{0,12}$") }
            onTextEdited: root.typed(text)
        }
        Label {
            textFormat: Text.PlainText
            visible: root.suffix !== ""
            text: root.suffix
            color: Theme.muted
            font.pixelSize: Theme.bodyLarge
        }
    }
    Label {
        textFormat: Text.PlainText
        visible: root.error !== ""
        Layout.fillWidth: true
        text: root.error
        color: Theme.error
        font.pixelSize: Theme.bodySmall
    }
    MutedText {
        visible: root.hint !== ""
        Layout.fillWidth: true
        small: true
        wrapMode: Text.Wrap
        maximumLineCount: 2
        text: root.hint
    }
}
