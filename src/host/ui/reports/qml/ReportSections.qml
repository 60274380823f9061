import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Reports

// The loaded report's sections: two columns (2 : 1) from 1000 px, else one.
Item {
    id: root
    required property ReportsScreenModel model
    signal bestSellersAsked()
    readonly property var view: model.view
    readonly property bool dayWording: view.period === 0
    readonly property bool wide: width >= 1000
    implicitHeight: arrangement.item ? arrangement.item.implicitHeight : 0

    Loader {
        id: arrangement
        width: root.width
        sourceComponent: root.wide ? twoColumns : oneColumn
    }

    Component {
        id: twoColumns
        RowLayout {
            spacing: 24
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                Layout.preferredWidth: 2000
                spacing: 24
                Loader { Layout.fillWidth: true; sourceComponent: cards }
                Loader { Layout.fillWidth: true; sourceComponent: mainChart }
                Loader { Layout.fillWidth: true; sourceComponent: periodHours; active: !root.dayWording; visible: active }
                Loader { Layout.fillWidth: true; sourceComponent: bestSellers }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.fillWidth: true
                Layout.preferredWidth: 1000
                spacing: 24
                Loader { Layout.fillWidth: true; sourceComponent: calendar }
                Loader { Layout.fillWidth: true; sourceComponent: payments }
            }
        }
    }

    Component {
        id: oneColumn
        ColumnLayout {
            spacing: 24
            Loader { Layout.fillWidth: true; sourceComponent: cards }
            Loader { Layout.fillWidth: true; sourceComponent: calendar }
            Loader { Layout.fillWidth: true; sourceComponent: mainChart }
            Loader { Layout.fillWidth: true; sourceComponent: periodHours; active: !root.dayWording; visible: active }
            Loader { Layout.fillWidth: true; sourceComponent: payments }
            Loader { Layout.fillWidth: true; sourceComponent: bestSellers }
            Item { implicitHeight: 8 }
        }
    }

    Component {
        id: cards
        GridLayout {
            columns: width >= 660 ? 3 : width >= 420 ? 2 : 1
            columnSpacing: 16
            rowSpacing: 16
            Repeater {
                model: root.view.cards
                StatCard {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 100
                    icon: modelData.icon
                    label: modelData.label
                    value: modelData.value
                    change: modelData.change
                    trend: modelData.trend
                    highlight: modelData.highlight
                }
            }
        }
    }

    Component {
        id: calendar
        HostSection {
            title: root.model.monthTitle
            trailing: Row {
                KitIconButton {
                    iconName: "chevron_left"
                    tip: Texts.hs("Previous month")
                    onClicked: root.model.stepMonth(-1)
                }
                KitIconButton {
                    iconName: "chevron_right"
                    tip: Texts.hs("Next month")
                    enabled: root.model.canNextMonth
                    onClicked: root.model.stepMonth(1)
                }
            }
            Column {
                SalesCalendar {
                    width: parent.width
                    cells: root.model.calendar
                    onDayTapped: date => root.model.openDay(date)
                }
                Item { width: 1; height: 12 }
                RowLayout {
                    width: parent.width
                    spacing: 8
                    MutedText {
                        Layout.fillWidth: true
                        text: Texts.hs("Darker days sold more. Tap a day to open it.")
                    }
                    OutlinedButton {
                        iconName: "today"
                        text: Texts.hs("Today")
                        onClicked: root.model.showToday()
                    }
                }
            }
        }
    }

    // A day's main chart is its hours; a week's or a month's is its days.
    Component {
        id: mainChart
        Loader {
            sourceComponent: root.dayWording ? dayHours : days
        }
    }

    Component {
        id: days
        HostSection {
            id: daysSection
            readonly property var chart: root.view.dayChart
            title: Texts.hs("Sales per day")
            subtitle: chart.empty ? "" : Texts.hs("Tap a bar to open that day.")
            ChartOrText {
                chart: daysSection.chart
                labelLines: root.view.period === 1 ? 2 : 1
                emptyText: Texts.hs("Nothing sold in this period")
                onBarTapped: date => root.model.openDay(date)
            }
        }
    }

    Component {
        id: dayHours
        HostSection {
            title: Texts.hs("Sales by hour")
            ChartOrText {
                chart: root.view.hourChart
                emptyText: Texts.hs("Nothing sold on this day")
            }
        }
    }

    Component {
        id: periodHours
        HostSection {
            title: Texts.hs("Sales by hour")
            ChartOrText {
                chart: root.view.hourChart
                emptyText: Texts.hs("Nothing sold in this period")
            }
        }
    }

    Component {
        id: payments
        HostSection {
            id: paymentsSection
            readonly property var slices: root.view.payments.slices
            title: Texts.hs("Payments by method")
            Item {
                implicitHeight: paymentsSection.slices.length > 0 ? donut.implicitHeight : none.implicitHeight
                DonutChart {
                    id: donut
                    visible: paymentsSection.slices.length > 0
                    width: parent.width
                    slices: paymentsSection.slices
                    centreLabel: Texts.hs("Paid")
                    total: root.view.payments.total
                }
                MutedText {
                    id: none
                    visible: paymentsSection.slices.length === 0
                    text: Texts.hs("No payments")
                }
            }
        }
    }

    Component {
        id: bestSellers
        HostSection {
            title: Texts.hs("Best sellers")
            trailing: TextButton {
                visible: root.view.dishCount > 8
                text: Texts.hs("All {n} dishes", { n: root.view.dishCount })
                onClicked: root.bestSellersAsked()
            }
            Item {
                implicitHeight: root.view.dishCount > 0 ? ranked.implicitHeight : none.implicitHeight
                RankedBars {
                    id: ranked
                    visible: root.view.dishCount > 0
                    width: parent.width
                    showRank: true
                    bars: root.view.bestSellers
                }
                MutedText {
                    id: none
                    visible: root.view.dishCount === 0
                    width: parent.width
                    text: root.dayWording ? Texts.hs("Nothing sold on this day") : Texts.hs("Nothing sold in this period")
                }
            }
        }
    }
}
