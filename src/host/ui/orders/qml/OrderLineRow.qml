import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Orders

// One line of an order card, the face of the menu of changes staff make to it. `line` comes
// from OrderCardModel.lines; prices show only when `prices` is set. An entry chosen carries the
// line's status when its menu opened, and the menu closes once the line moves or leaves.
ItemDelegate {
    id: root
    property var line: ({})
    property bool prices: true
    signal chosen(string value, string seen)
    readonly property bool menuOpen: !line.struck
    enabled: menuOpen
    hoverEnabled: menuOpen
    padding: 4
    implicitHeight: content.implicitHeight + 8
    StillArea {
        radius: 6
        key: String(root.line.id)
        shows: root.line.status + " " + root.line.qty
    }
    // Made while the pointer rests on the line, as its menu is made on the first click.
    Loader {
        active: root.menuOpen && root.hovered
        sourceComponent: PlainToolTip {
            parent: root
            visible: true
            text: Texts.hs("Change this item")
            delay: 600
        }
    }
    onClicked: {
        lineMenu.active = true
        lineMenu.seen = root.line.status
        lineMenu.openedAt = root.mapToItem(null, 0, 0)
        lineMenu.item.popup()
    }

    background: Rectangle {
        radius: 6
        color: root.down ? Theme.tint(Theme.primary, Theme.card, 0.12)
             : root.hovered ? Theme.tint(Theme.primary, Theme.card, 0.06) : "transparent"
    }

    contentItem: RowLayout {
        id: content
        spacing: 4
        Label {
            textFormat: Text.PlainText
            Layout.preferredWidth: 36
            Layout.alignment: Qt.AlignTop
            text: root.line.qty + "×"
            font.pixelSize: Theme.bodyMedium
            font.weight: Font.Bold
            color: Theme.onSurface
        }
        // A positioner, not a layout: it moves the lines below whenever a wrapped name grows.
        Column {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 2
            Label {
                textFormat: Text.PlainText
                width: parent.width
                text: root.line.name
                font.pixelSize: Theme.bodyMedium
                font.strikeout: root.line.struck
                color: root.line.struck ? Theme.muted : Theme.onSurface
                wrapMode: Text.Wrap
            }
            MutedText {
                visible: text !== ""
                width: parent.width
                text: root.line.options
            }
            Label {
                textFormat: Text.PlainText
                visible: root.line.note !== ""
                width: parent.width
                text: "“" + root.line.note + "”"
                font.pixelSize: Theme.bodySmall
                color: Theme.statusText(Theme.warning)
                wrapMode: Text.Wrap
            }
            Label {
                textFormat: Text.PlainText
                visible: text !== ""
                width: parent.width
                text: root.line.freeReason
                font.pixelSize: Theme.bodySmall
                color: Theme.statusText(Theme.success)
                wrapMode: Text.Wrap
            }
        }
        Label {
            textFormat: Text.PlainText
            visible: root.prices
            Layout.alignment: Qt.AlignTop
            text: root.line.price
            font.pixelSize: Theme.bodyMedium
            color: root.line.struck ? Theme.muted : Theme.onSurface
        }
    }

    // Made on the first click: a card shows many lines and few of their menus ever open.
    Loader {
        id: lineMenu
        property string seen
        property point openedAt
        readonly property bool open: item !== null && item.opened
        active: false
        // Every frame drawn while the menu is open: the line still where it was when it opened.
        Connections {
            target: lineMenu.open ? root.Window.window : null
            function onAfterAnimating() {
                const at = root.mapToItem(null, 0, 0)
                if (!root.visible || !root.enabled || at.x !== lineMenu.openedAt.x || at.y !== lineMenu.openedAt.y)
                    lineMenu.item.close()
            }
        }
        sourceComponent: PlainMenu {
            id: entries
            parent: root
            Instantiator {
                model: root.line.menu
                delegate: PlainMenuItem {
                    readonly property bool divider: modelData.value === ""
                    text: modelData.text
                    enabled: !divider
                    height: divider ? 9 : implicitHeight
                    onTriggered: root.chosen(modelData.value, lineMenu.seen)
                    contentItem: Item {
                        implicitHeight: divider ? 1 : caption.implicitHeight
                        implicitWidth: caption.implicitWidth
                        Rectangle {
                            visible: divider
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: 1
                            color: Theme.outlineVariant
                        }
                        Label {
                            id: caption
                            textFormat: Text.PlainText
                            visible: !divider
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.text
                            font.pixelSize: Theme.bodyMedium
                            color: Theme.onSurface
                        }
                    }
                }
                onObjectAdded: (index, object) => entries.insertItem(index, object)
                onObjectRemoved: (index, object) => entries.removeItem(object)
            }
        }
    }
}
