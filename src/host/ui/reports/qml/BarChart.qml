import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Reports

// Bars on a rounded axis: a 52 px axis, a 200 px plot with four divisions and a row of labels,
// every first, second or fifth of them as the width allows.
Item {
    id: root
    // {label, fraction, tooltip, date, highlight}; a bar with a date reacts to a tap.
    property var bars: []
    // The axis labels, bottom up.
    property var axis: []
    property int labelLines: 1
    signal barTapped(string date)

    readonly property real axisWidth: 52
    readonly property real plotHeight: 200
    readonly property real slot: (width - axisWidth) / Math.max(bars.length, 1)
    readonly property int step: ChartRules.labelStep(width, bars.length)
    implicitHeight: 8 + plotHeight + 8 + labelRow.height

    Item {
        x: 0
        y: 8
        width: root.axisWidth
        height: root.plotHeight
        Repeater {
            model: 5
            Label {
                textFormat: Text.PlainText
                required property int index
                anchors.right: parent.right
                anchors.rightMargin: 8
                y: (1 - index / 4) * root.plotHeight - 8
                text: root.axis.length > index ? root.axis[index] : ""
                font.pixelSize: Theme.labelSmall
                color: Theme.onSurfaceVariant
            }
        }
    }

    Item {
        id: plot
        x: root.axisWidth
        y: 8
        width: root.width - root.axisWidth
        height: root.plotHeight
        Repeater {
            model: 5
            Rectangle {
                required property int index
                y: Math.min(Math.round((1 - index / 4) * plot.height), plot.height - 1)
                width: plot.width
                height: 1
                color: Theme.outlineVariant
            }
        }
        Repeater {
            model: root.bars
            Item {
                id: slotItem
                required property var modelData
                required property int index
                readonly property bool tappable: modelData.date !== ""
                x: index * root.slot
                width: root.slot
                height: plot.height
                Rectangle {
                    anchors.fill: parent
                    radius: 6
                    visible: slotItem.tappable && (tap.pressed || hover.hovered)
                    color: Theme.tint(Theme.primary, "transparent", tap.pressed ? 0.14 : 0.06)
                }
                Rectangle {
                    id: column
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 0.7 * Math.min(root.slot, 64)
                    height: slotItem.modelData.fraction * plot.height
                    radius: 4
                    color: Theme.primary
                    // Only the top corners are round.
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: Math.min(parent.height / 2, 4)
                        color: parent.color
                    }
                }
                HoverHandler {
                    id: hover
                }
                TapHandler {
                    id: tap
                    enabled: slotItem.tappable
                    onTapped: root.barTapped(slotItem.modelData.date)
                }
                PlainToolTip {
                    visible: hover.hovered
                    text: slotItem.modelData.tooltip
                    delay: 300
                }
            }
        }
    }

    Item {
        id: labelRow
        x: root.axisWidth
        y: 8 + root.plotHeight + 8
        width: plot.width
        height: Theme.labelSmall * 1.4 * root.labelLines
        Repeater {
            model: root.bars
            Label {
                textFormat: Text.PlainText
                required property var modelData
                required property int index
                x: index * root.slot
                width: root.slot
                height: labelRow.height
                clip: true
                text: index % root.step === 0 ? modelData.label : ""
                horizontalAlignment: Text.AlignHCenter
                maximumLineCount: root.labelLines
                font.pixelSize: Theme.labelSmall
                font.weight: modelData.highlight ? Font.Bold : Font.Normal
                color: modelData.highlight ? Theme.onSurface : Theme.onSurfaceVariant
            }
        }
    }
}
