import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A month from Monday, each day shaded by its sales: the deeper the shade, the more it sold. Days
// after today neither react nor explain themselves.
Column {
    id: root
    // Row by row, seven a row: {day (0 for none), shade, amount, tooltip, date, future, today, selected}.
    property var cells: []
    signal dayTapped(string date)
    readonly property real cellWidth: width / 7

    Row {
        Repeater {
            model: 7
            Label {
                textFormat: Text.PlainText
                required property int index
                width: root.cellWidth
                text: Texts.weekdayLabel(index + 1)
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font.pixelSize: Theme.labelSmall
                color: Theme.muted
            }
        }
    }
    Item {
        width: 1
        height: 8
    }
    Grid {
        columns: 7
        Repeater {
            model: root.cells
            Item {
                id: cell
                required property var modelData
                width: root.cellWidth
                height: 56
                Rectangle {
                    visible: cell.modelData.day > 0
                    anchors.fill: parent
                    anchors.margins: 2
                    radius: 8
                    color: cell.modelData.shade > 0 ? Qt.alpha(Theme.heat, cell.modelData.shade)
                         : Qt.alpha(Theme.surfaceContainerHighest, cell.modelData.future ? 0.3 : 0.7)
                    border.width: cell.modelData.selected ? 2 : 0
                    border.color: Theme.onSurface
                    readonly property color ink: cell.modelData.future ? Qt.alpha(Theme.muted, 0.6) : Theme.onSurface
                    Label {
                        textFormat: Text.PlainText
                        x: 5
                        y: 4
                        text: cell.modelData.day
                        font.pixelSize: 13
                        font.weight: cell.modelData.today === true ? Font.Bold : Font.Medium
                        font.underline: cell.modelData.today === true
                        color: parent.ink
                    }
                    Label {
                        textFormat: Text.PlainText
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.rightMargin: 4
                        anchors.bottomMargin: 4
                        width: Math.min(implicitWidth, parent.width - 9)
                        visible: text !== ""
                        text: cell.modelData.amount ?? ""
                        horizontalAlignment: Text.AlignRight
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 7
                        font.pixelSize: Theme.labelSmall
                        font.weight: Font.DemiBold
                        color: parent.ink
                    }
                    HoverHandler {
                        id: hover
                        enabled: !cell.modelData.future
                    }
                    TapHandler {
                        enabled: !cell.modelData.future
                        onTapped: root.dayTapped(cell.modelData.date)
                    }
                    PlainToolTip {
                        visible: hover.hovered
                        text: cell.modelData.tooltip ?? ""
                        delay: 300
                    }
                }
            }
        }
    }
}
