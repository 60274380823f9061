import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Reports

// What a day's key figures leave out: the menu, the tables and the service speed.
HostModal {
    id: root
    // From ReportsScreenModel.dayDetails().
    property var details: ({})
    title: details.title ?? ""
    size: PageLayout.Medium

    tabs: TabBar {
        id: tabBar
        background: Rectangle { color: Theme.card }
        HostTab { width: implicitWidth; label: Texts.hs("Menu"); iconName: "restaurant_menu"; showIcon: true }
        HostTab { width: implicitWidth; label: Texts.hs("Tables"); iconName: "table_restaurant"; showIcon: true }
        HostTab { width: implicitWidth; label: Texts.hs("Service speed"); iconName: "timer"; showIcon: true }
    }

    component Heading: Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.topMargin: 20
        Layout.bottomMargin: 8
        font.pixelSize: Theme.titleMedium
        font.weight: Font.DemiBold
        color: Theme.onSurface
        wrapMode: Text.Wrap
    }
    component Pairs: Repeater {
        KeyValueRow {
            required property var modelData
            Layout.fillWidth: true
            label: modelData.label
            value: modelData.value
        }
    }
    component Tab: ScrollView {
        default property alias content: column.data
        contentWidth: availableWidth
        ColumnLayout {
            id: column
            x: 24
            width: parent.width - 48
            spacing: 0
            Item { implicitHeight: 8 }
        }
    }

    // The dialog is as tall as its size allows and each tab scrolls on its own.
    body: StackLayout {
        implicitHeight: 0
        currentIndex: tabBar.currentIndex

        Tab {
            KeyValueRow { Layout.fillWidth: true; label: Texts.hs("Free dishes"); value: root.details.free ?? "" }
            KeyValueRow { Layout.fillWidth: true; label: Texts.hs("Cancelled items"); value: root.details.cancelled ?? "" }
            Heading { text: Texts.hs("Sales by category") }
            RankedBars {
                Layout.fillWidth: true
                visible: bars.length > 0
                bars: root.details.categories ?? []
            }
            MutedText {
                visible: (root.details.categories ?? []).length === 0
                text: Texts.hs("Nothing sold on this day")
            }
            Heading { text: Texts.hs("Least sold") }
            Pairs { model: root.details.leastSold ?? [] }
            MutedText {
                visible: (root.details.leastSold ?? []).length === 0
                text: Texts.hs("Nothing sold on this day")
            }
            Heading { text: Texts.hs("Not ordered on this day") }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: root.details.unsold ?? []
                    StatusPill {
                        required property string modelData
                        width: Math.min(implicitWidth, parent.width)
                        label: modelData
                        tone: Theme.muted
                    }
                }
            }
            MutedText {
                visible: (root.details.unsold ?? []).length === 0
                text: Texts.hs("Everything was ordered")
            }
            Item { implicitHeight: 16 }
        }

        Tab {
            KeyValueRow { Layout.fillWidth: true; label: Texts.hs("Visits"); value: root.details.visits ?? "" }
            KeyValueRow { Layout.fillWidth: true; label: Texts.hs("Guests"); value: root.details.guests ?? "" }
            KeyValueRow { Layout.fillWidth: true; label: Texts.hs("Average per visit"); value: root.details.averagePerVisit ?? "" }
            Heading { text: Texts.hs("Sales by table") }
            RankedBars {
                Layout.fillWidth: true
                visible: bars.length > 0
                bars: root.details.tables ?? []
            }
            MutedText {
                visible: (root.details.tables ?? []).length === 0
                text: Texts.hs("Nothing sold on this day")
            }
            Item { implicitHeight: 16 }
        }

        Tab {
            MutedText {
                Layout.topMargin: 8
                visible: (root.details.speed ?? []).length === 0
                text: Texts.hs("Not enough data yet")
            }
            Pairs { model: root.details.speed ?? [] }
            Heading {
                visible: (root.details.slowest ?? []).length > 0
                text: Texts.hs("Slowest dishes")
            }
            Pairs { model: root.details.slowest ?? [] }
            Heading { text: Texts.hs("Guest ratings") }
            KeyValueRow {
                Layout.fillWidth: true
                visible: (root.details.rating ?? "") !== ""
                label: Texts.hs("Guest rating")
                value: root.details.rating ?? ""
            }
            Repeater {
                model: root.details.ratings ?? []
                RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.topMargin: 8
                    Layout.bottomMargin: 8
                    spacing: 12
                    Stars { stars: parent.modelData.stars }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: parent.modelData.feedback
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.bodyMedium
                        color: Theme.onSurface
                    }
                    MutedText { text: parent.modelData.table }
                }
            }
            MutedText {
                visible: (root.details.ratings ?? []).length === 0
                text: Texts.hs("No ratings yet")
            }
            Item { implicitHeight: 16 }
        }
    }
}
