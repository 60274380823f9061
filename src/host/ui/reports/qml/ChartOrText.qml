import QtQuick
import Ostrel.Kit
import Ostrel.Reports

// A bar chart of {bars, axis, empty}, or the muted text when nothing sold.
Item {
    id: root
    property var chart: ({ bars: [], axis: [], empty: true })
    property int labelLines: 1
    property string emptyText
    signal barTapped(string date)
    implicitHeight: root.chart.empty ? text.implicitHeight : bars.implicitHeight

    BarChart {
        id: bars
        visible: !root.chart.empty
        width: root.width
        bars: root.chart.bars
        axis: root.chart.axis
        labelLines: root.labelLines
        onBarTapped: date => root.barTapped(date)
    }
    MutedText {
        id: text
        visible: root.chart.empty
        width: root.width
        text: root.emptyText
    }
}
