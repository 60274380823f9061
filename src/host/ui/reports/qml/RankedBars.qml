import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// Ranked rows: the label, a bar as long as the row's share of the largest, the trailing text.
Column {
    id: root
    // {label, fraction, trailing}
    property var bars: []
    property bool showRank: false

    Repeater {
        model: root.bars
        Item {
            id: row
            required property var modelData
            required property int index
            readonly property real rank: root.showRank ? 28 : 0
            readonly property real part: (width - rank - 24) / 12
            width: root.width
            height: Math.max(name.implicitHeight, trailing.implicitHeight) + 10
            MutedText {
                visible: root.showRank
                width: row.rank
                anchors.verticalCenter: parent.verticalCenter
                text: row.index + 1
            }
            Label {
                id: name
                textFormat: Text.PlainText
                x: row.rank
                width: 4 * row.part
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.label
                elide: Text.ElideRight
                font.pixelSize: Theme.bodyMedium
                color: Theme.onSurface
            }
            Rectangle {
                x: row.rank + 4 * row.part + 12
                anchors.verticalCenter: parent.verticalCenter
                width: 5 * row.part * row.modelData.fraction
                height: 14
                radius: 4
                color: Theme.primary
            }
            Label {
                id: trailing
                textFormat: Text.PlainText
                x: row.width - width
                width: Math.min(implicitWidth, 3 * row.part)
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.trailing
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignRight
                font.pixelSize: Theme.bodyMedium
                font.weight: Font.DemiBold
                color: Theme.onSurface
            }
        }
    }
}
