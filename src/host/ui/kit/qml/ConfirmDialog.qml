import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Ostrel.Kit

// Yes or no. The action has the focus unless it is destructive, so Enter can't delete.
Dialog {
    id: root
    property string message
    property string actionLabel
    property string cancelLabel
    property bool danger: false
    property DialogResult reply: DialogResult {}

    // Dialogs open over the window, outside the root that carries the theme's colours.
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.accent: Theme.primary
    Material.primary: Theme.primary
    Material.background: Theme.background
    Material.foreground: Theme.onSurface
    modal: true
    anchors.centerIn: parent
    width: Math.min(480, parent ? parent.width - 48 : 480)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: reply.reject()
    background: Rectangle { color: Theme.card; radius: 16 }
    header: Label {
        textFormat: Text.PlainText
        text: root.title
        padding: 24
        bottomPadding: 0
        wrapMode: Text.Wrap
        font.pixelSize: Theme.titleLarge
        font.weight: Font.DemiBold
        color: Theme.onSurface
    }
    contentItem: Label {
        textFormat: Text.PlainText
        text: root.message
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodyMedium
        color: Theme.onSurface
    }
    footer: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        TextButton {
            Layout.bottomMargin: 16
            text: root.cancelLabel
            onClicked: root.reply.reject()
        }
        FilledButton {
            id: action
            Layout.bottomMargin: 16
            Layout.rightMargin: 24
            text: root.actionLabel
            danger: root.danger
            focus: !root.danger
            onClicked: root.reply.accept(true)
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
        }
    }
    onOpened: if (!danger) action.forceActiveFocus()
}
