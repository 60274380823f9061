import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ostrel.Kit

// A text or whole number asked for in a small dialog; the check runs on submit.
Dialog {
    id: root
    // What the question acts on, under the title.
    property string detail
    property string label
    property string hint
    property string text
    property bool allowEmpty: false
    property int maxLines: 1
    property string requiredText
    property string actionLabel
    property bool numberMode: false
    property int minimum: 0
    property int maximum: 0
    property string message
    property DialogResult reply: DialogResult {}
    readonly property Item field: maxLines > 1 ? area : line

    // Dialogs open over the window, outside the root that carries the theme's colours.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.primary
    Material.primary: Theme.primary
    Material.background: Theme.background
    Material.foreground: Theme.onSurface
    modal: true
    anchors.centerIn: parent
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: reply.reject()
    background: Rectangle { color: Theme.card; radius: 16 }
    header: Label {
        textFormat: Text.PlainText
        text: root.title
        padding: 24
        bottomPadding: 0
        font.pixelSize: Theme.titleLarge
        font.weight: Font.DemiBold
        color: Theme.onSurface
    }

    function submit() {
        const typed = field.text
        message = numberMode ? DialogChecks.number(typed, minimum, maximum)
                             : DialogChecks.required(typed, allowEmpty, requiredText)
        if (message === "")
            DialogChecks.popIfCurrent(root, typed.trim())
    }

    contentItem: ColumnLayout {
        spacing: 4
        Label {
            textFormat: Text.PlainText
            objectName: "promptDetail"
            visible: root.detail !== ""
            Layout.preferredWidth: 400
            Layout.bottomMargin: 8
            text: root.detail
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyMedium
            color: Theme.onSurface
        }
        Label {
            textFormat: Text.PlainText
            objectName: "promptLabel"
            visible: root.label !== ""
            Layout.preferredWidth: 400
            text: root.label
            wrapMode: Text.Wrap
            font.pixelSize: Theme.labelLarge
            font.weight: Font.Medium
            color: Theme.onSurface
        }
        TextField {
            id: line
            visible: root.maxLines <= 1
            Layout.preferredWidth: 400
            text: root.text
            placeholderText: root.hint
            inputMethodHints: root.numberMode ? Qt.ImhDigitsOnly : Qt.ImhNone
            validator: root.numberMode ? digits : null
            onAccepted: root.submit()
            RegularExpressionValidator { id: digits; regularExpression: /[0-9]*/ }
        }
        TextArea {
            id: area
            textFormat: TextEdit.PlainText
            visible: root.maxLines > 1
            Layout.preferredWidth: 400
            Layout.preferredHeight: root.maxLines * 22 + 16
            text: root.text
            placeholderText: root.hint
            wrapMode: TextEdit.Wrap
        }
        // Room kept for the message, so that nothing below moves when it comes.
        Label {
            textFormat: Text.PlainText
            Layout.preferredWidth: 400
            Layout.minimumHeight: Math.ceil(fontMetrics.height)
            text: root.message
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodySmall
            color: Theme.error
        }
    }
    FontMetrics {
        id: fontMetrics
        font.pixelSize: Theme.bodySmall
    }
    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        TextButton {
            Layout.bottomMargin: 16
            text: Texts.hs("Cancel")
            onClicked: root.reply.reject()
        }
        FilledButton {
            Layout.bottomMargin: 16
            Layout.rightMargin: 24
            text: root.actionLabel
            onClicked: root.submit()
        }
    }
    // A default value is selected, so typing replaces it.
    onOpened: {
        field.forceActiveFocus()
        field.selectAll()
    }
}
