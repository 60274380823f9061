import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// Exactly one of a few choices, side by side, each with an optional icon.
Flow {
    id: root
    // [{label, icon}]
    property var options: []
    property int current: 0
    signal chosen(int index)
    spacing: 0

    Repeater {
        model: root.options
        AbstractButton {
            id: choice
            required property var modelData
            required property int index
            readonly property bool selected: index === root.current
            objectName: "choice" + index
            leftPadding: 14
            rightPadding: 14
            implicitHeight: 40
            onClicked: root.chosen(index)
            contentItem: Row {
                spacing: 6
                Icon {
                    visible: (choice.modelData.icon || "") !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    name: choice.modelData.icon || ""
                    size: 18
                    color: choice.selected ? Theme.primary : Theme.muted
                }
                Label {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: choice.modelData.label
                    font.pixelSize: Theme.labelLarge
                    font.weight: choice.selected ? Font.DemiBold : Font.Medium
                    color: choice.selected ? Theme.primary : Theme.onSurface
                }
            }
            background: Rectangle {
                radius: 10
                color: choice.selected ? Theme.tint(Theme.primary, Theme.card, 0.14) : Theme.card
                border.width: 1
                border.color: choice.selected ? Theme.primary : Theme.edge
            }
        }
    }
}
