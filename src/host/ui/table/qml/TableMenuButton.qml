import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// "Move or join": the table's menu of joining, moving and separating tables.
Button {
    id: root
    property var entries: []
    // The icons alone, where the row has no room for the caption; the tip still names it.
    property bool iconsOnly: false
    // Its widths with and without the caption, for the row to choose between; none while hidden.
    readonly property real wholeWidth: visible ? leftPadding + 18 + 6 + caption.implicitWidth + 6 + 20 + rightPadding : 0
    readonly property real iconWidth: visible ? leftPadding + 18 + 6 + 20 + rightPadding : 0
    signal chosen(string value)
    flat: true
    leftPadding: 12
    rightPadding: 8
    implicitHeight: 40
    PlainToolTip {
        visible: root.hovered
        text: Texts.hs("Move or join")
    }
    onClicked: {
        menu.active = true
        menu.item.open()
    }
    contentItem: Row {
        spacing: 6
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "swap_horiz"
            size: 18
            color: Theme.primary
        }
        Label {
            id: caption
            visible: !root.iconsOnly
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: Texts.hs("Move or join")
            font.pixelSize: Theme.labelLarge
            font.weight: Font.DemiBold
            color: Theme.primary
        }
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow_drop_down"
            size: 20
            color: Theme.primary
        }
    }
    background: Rectangle {
        radius: 10
        color: root.down ? Theme.tint(Theme.primary, "transparent", 0.14)
             : root.hovered || root.visualFocus ? Theme.tint(Theme.primary, "transparent", 0.08) : "transparent"
        FocusRing { control: root }
    }

    // Made on the first click: the table's state changes often and the menu is rarely open.
    Loader {
        id: menu
        active: false
        sourceComponent: PlainMenu {
            id: entries
            parent: root
            // Under the button, or above it near the window's bottom; the kit's menu is as wide as
            // its longest entry by then.
            onAboutToShow: {
                const place = PageLayout.dropPlace(root.mapToItem(null, 0, 0, root.width, root.height),
                                                   Qt.size(width, height), Qt.size(root.Window.width, root.Window.height), 0)
                x = place.x
                y = place.y
            }
            Instantiator {
                model: root.entries
                delegate: PlainMenuItem {
                    required property var modelData
                    objectName: modelData.value
                    text: modelData.text
                    onTriggered: root.chosen(modelData.value)
                    // Known before the row is laid out, so the menu opens as wide as its longest entry.
                    implicitWidth: leftPadding + 18 + 12 + entryText.implicitWidth + rightPadding
                    contentItem: Row {
                        spacing: 12
                        Icon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: modelData.icon
                            size: 18
                            color: Theme.muted
                        }
                        Label {
                            id: entryText
                            textFormat: Text.PlainText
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
