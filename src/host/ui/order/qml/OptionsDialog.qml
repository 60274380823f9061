import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Order

// Which options the guest wants: one block per option group, "Add" once every minimum is met.
Dialog {
    id: root
    property OptionsChoice choice
    property DialogResult reply: DialogResult {}

    modal: true
    anchors.centerIn: parent
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: reply.reject()
    background: Rectangle { color: Theme.card; radius: 16 }
    header: Label {
        textFormat: Text.PlainText
        text: root.title
        padding: 24
        bottomPadding: 8
        elide: Text.ElideRight
        font.pixelSize: Theme.titleLarge
        font.weight: Font.DemiBold
        color: Theme.onSurface
    }

    contentItem: ListView {
        id: list
        implicitWidth: 420
        implicitHeight: Math.min(contentHeight, root.parent ? root.parent.height - 220 : contentHeight)
        clip: true
        model: root.choice
        section.property: "group"
        section.delegate: Label {
            textFormat: Text.PlainText
            required property string section
            width: ListView.view.width
            topPadding: 12
            bottomPadding: 4
            text: root.choice ? root.choice.headerOf(Number(section)) : ""
            elide: Text.ElideRight
            font.pixelSize: Theme.labelLarge
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
        delegate: ItemDelegate {
            id: row
            required property int index
            required property string name
            required property string price
            required property bool single
            required property bool chosen
            width: ListView.view.width
            implicitHeight: 40
            leftPadding: 0
            rightPadding: 4
            onClicked: root.choice.toggle(index)
            contentItem: RowLayout {
                spacing: 12
                Icon {
                    name: row.single ? (row.chosen ? "radio_button_checked" : "radio_button_unchecked")
                                     : (row.chosen ? "check_box" : "check_box_outline_blank")
                    size: 22
                    color: row.chosen ? Theme.primary : Theme.muted
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: row.name
                    elide: Text.ElideRight
                    font.pixelSize: Theme.bodyMedium
                    color: Theme.onSurface
                }
                Label {
                    textFormat: Text.PlainText
                    visible: row.price !== ""
                    text: row.price
                    font.pixelSize: Theme.bodyMedium
                    color: Theme.muted
                }
            }
        }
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
            objectName: "add"
            Layout.bottomMargin: 16
            Layout.rightMargin: 24
            text: Texts.hs("Add")
            enabled: root.choice !== null && root.choice.valid
            onClicked: root.reply.accept(root.choice.chosenIds)
        }
    }
}
