import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// A key figure with its change; the change is green for a rise and red for a fall on every card.
HostCard {
    id: root
    property string icon
    property string label
    property string value
    property string change
    property int trend: 0
    property bool highlight: false
    readonly property color trendColor: trend >= 1 ? Theme.statusText(Theme.success)
                                      : trend < 0 ? Theme.statusText(Theme.alert) : Theme.muted
    color: highlight ? Theme.tint(Theme.primary, Theme.card, 0.08) : Theme.card
    implicitHeight: column.implicitHeight + 40

    ColumnLayout {
        id: column
        x: 20
        y: 20
        width: root.width - 40
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Icon {
                name: root.icon
                size: 20
                color: Theme.primary
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.label
                elide: Text.ElideRight
                font.pixelSize: Theme.labelLarge
                color: root.highlight ? Theme.primary : Theme.muted
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: 12
            text: root.value
            font.pixelSize: Theme.headlineSmall
            font.weight: Font.Bold
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            color: root.highlight ? Theme.primary : Theme.onSurface
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 8
            Icon {
                Layout.alignment: Qt.AlignTop
                name: root.trend >= 1 ? "trending_up" : root.trend < 0 ? "trending_down" : "trending_flat"
                size: 18
                color: root.trendColor
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.change
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: Theme.bodySmall
                font.weight: Font.DemiBold
                color: root.trendColor
            }
        }
    }
}
