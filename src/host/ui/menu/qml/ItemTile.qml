import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// One dish of the Items tab: photo, name with its marks, the price line and today's state.
ItemDelegate {
    id: root
    required property var dish
    property bool canOpen: false
    property bool dragSpace: false
    signal opened()
    signal todayChosen(int state)

    padding: 8
    onClicked: if (canOpen) opened()
    background: Rectangle {
        radius: 10
        color: root.hovered && root.canOpen ? Theme.faint : "transparent"
    }
    contentItem: RowLayout {
        spacing: 12
        Rectangle {
            Layout.preferredWidth: 56
            Layout.preferredHeight: 56
            radius: 10
            clip: true
            color: Theme.tint(Theme.primary, Theme.card, 0.12)
            Icon {
                visible: photo.status !== Image.Ready
                anchors.centerIn: parent
                name: "restaurant"
                size: 24
                color: Theme.primary
            }
            Image {
                id: photo
                anchors.fill: parent
                source: root.dish.photo
                fillMode: Image.PreserveAspectCrop
                sourceSize.width: 112
                asynchronous: true
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 2
            RowLayout {
                width: parent.width
                spacing: 4
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: false
                    Layout.maximumWidth: parent.width - 48
                    text: root.dish.name
                    elide: Text.ElideRight
                    font.pixelSize: Theme.bodyLarge
                    font.weight: Font.Medium
                    color: Theme.onSurface
                }
                Icon {
                    visible: root.dish.special
                    name: "star"
                    size: 18
                    color: Theme.statusText(Theme.special)
                    PlainToolTip {
                        visible: starHover.hovered
                        text: Texts.hs("Today's special")
                    }
                    HoverHandler { id: starHover }
                }
                Icon {
                    visible: root.dish.unchecked
                    name: "warning_amber"
                    size: 18
                    color: Theme.error
                    PlainToolTip {
                        visible: warnHover.hovered
                        text: Texts.hs("Allergens not checked")
                    }
                    HoverHandler { id: warnHover }
                }
                Item { Layout.fillWidth: true }
            }
            Label {
                width: parent.width
                // Styled on purpose: each text goes in escaped, so only the markup written here is read.
                textFormat: Text.StyledText
                text: (root.dish.onToday ? "" : "<font color=\"" + Theme.error + "\"><b>" + root.escaped(Texts.hs("Not today")) + " · </b></font>")
                      + root.escaped(root.dish.line)
                elide: Text.ElideRight
                font.pixelSize: Theme.bodyMedium
                color: Theme.muted
            }
        }
        DishTodayButton {
            objectName: "todayButton"
            state_: root.dish.today
            editable: root.dish.onToday
            onChosen: s => root.todayChosen(s)
        }
        KitIconButton {
            visible: root.canOpen
            iconName: "edit"
            tip: Texts.hs("Edit")
            onClicked: root.opened()
        }
        Item {
            visible: root.dragSpace
            Layout.preferredWidth: 32
        }
    }
    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
}
