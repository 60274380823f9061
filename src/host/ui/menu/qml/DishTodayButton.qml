import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// A dish's state for today as a pill; with `editable` a tap offers the four states.
AbstractButton {
    id: root
    property int state_: 0
    property bool editable: true
    signal chosen(int state)
    readonly property color tone: toneOf(state_)
    function toneOf(state) {
        return state === 0 ? Theme.onSurfaceVariant : state === 1 ? Theme.statusText(Theme.special) : Theme.error
    }

    enabled: editable
    opacity: editable ? 1 : 0.5
    implicitHeight: 40
    implicitWidth: row.implicitWidth + 28
    // Made while the pointer rests on the pill: a list of dishes would each carry a pop-up.
    Loader {
        active: root.editable && root.hovered
        sourceComponent: PlainToolTip {
            parent: root
            visible: true
            text: Texts.hs("Today")
        }
    }
    onClicked: {
        menu.active = true
        menu.item.open()
    }

    background: Rectangle {
        radius: 20
        color: root.state_ === 0 ? Theme.card : Theme.tint(root.tone, Theme.card, 0.1)
        border.width: 1
        border.color: root.state_ === 0 ? Theme.edge : Qt.alpha(root.tone, 0.6)
    }
    contentItem: RowLayout {
        id: row
        spacing: 6
        Icon {
            name: DishToday.icon(root.state_)
            size: 18
            color: root.tone
        }
        Label {
            textFormat: Text.PlainText
            text: DishToday.label(root.state_)
            font.pixelSize: Theme.labelLarge
            font.weight: Font.Medium
            color: root.state_ === 0 ? Theme.onSurface : root.tone
        }
        Icon {
            name: "arrow_drop_down"
            size: 18
            color: Theme.muted
        }
    }

    // Made on the first tap: of the many pills on the Menu page, few are ever opened.
    Loader {
        id: menu
        active: false
        sourceComponent: DropList {
            id: list
            parent: root
            current: choices.count > root.state_ ? choices.itemAt(root.state_) : null
            Repeater {
                id: choices
                model: 4
                ItemDelegate {
                    id: entry
                    required property int modelData
                    readonly property bool current: modelData === root.state_
                    objectName: "today-" + modelData
                    // Wide enough for the hints to wrap in two or three lines.
                    implicitWidth: 300
                    background: Rectangle {
                        radius: 8
                        color: entry.current ? Theme.tint(Theme.primary, Theme.card, 0.08)
                             : entry.hovered || entry.visualFocus ? Theme.faint : "transparent"
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        Icon {
                            name: DishToday.icon(entry.modelData)
                            size: 20
                            color: root.toneOf(entry.modelData)
                        }
                        Column {
                            Layout.fillWidth: true
                            Label {
                                textFormat: Text.PlainText
                                width: parent.width
                                text: DishToday.label(entry.modelData)
                                font.pixelSize: Theme.bodyMedium
                                font.weight: entry.current ? Font.DemiBold : Font.Normal
                                color: Theme.onSurface
                            }
                            MutedText {
                                visible: text !== ""
                                width: parent.width
                                small: true
                                wrapMode: Text.Wrap
                                text: DishToday.hint(entry.modelData)
                            }
                        }
                        Icon {
                            visible: entry.current
                            name: "check"
                            color: Theme.primary
                        }
                    }
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                    onClicked: { list.close(); root.chosen(modelData) }
                }
            }
        }
    }
}
