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
    focus: true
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
        focus: true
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
            // Each option is a stop of the keys: Space or Enter chooses it.
            focusPolicy: Qt.StrongFocus
            focus: index === 0
            onClicked: root.choice.toggle(index)
            Keys.onReturnPressed: root.choice.toggle(index)
            Keys.onEnterPressed: root.choice.toggle(index)
            onActiveFocusChanged: if (activeFocus) ListView.view.positionViewAtIndex(index, ListView.Contain)
            background: Rectangle {
                color: row.down ? Theme.tint(Theme.primary, "transparent", 0.14)
                     : row.hovered ? Theme.tint(Theme.primary, "transparent", 0.08) : "transparent"
                radius: 8
                FocusRing { control: row }
            }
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
