import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Reports

// The Activity tab of the reports: one day's activity, live, filtered and exported as CSV.
Item {
    id: root
    readonly property string description: Texts.hs("Every order, payment and change, with who did it and when.")

    ActivityScreenModel {
        id: log
    }

    // Only what is shown is built: a hidden empty state would still lay out its texts.
    Loader {
        anchors.fill: parent
        sourceComponent: log.canManage ? dayLog : locked
    }

    Component {
        id: locked
        HostTabBody {
            description: root.description
            body: EmptyState {
                icon: "lock"
                title: Texts.hs("Only owners and managers can see the activity log.")
            }
        }
    }

    Component {
        id: dayLog
        HostTabBody {
            description: root.description
            actions: [
                FilledButton {
                    iconName: "download"
                    text: Texts.hs("Export CSV")
                    enabled: log.count > 0
                    onClicked: log.exportCsv()
                }
            ]
            header: ColumnLayout {
                spacing: 12
                Flow {
                    Layout.fillWidth: true
                    spacing: 12
                    Row {
                        spacing: 4
                        KitIconButton {
                            iconName: "chevron_left"
                            tip: Texts.hs("Previous day")
                            onClicked: log.step(-1)
                        }
                        Label {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: log.day
                            font.pixelSize: Theme.titleMedium
                            font.weight: Font.DemiBold
                            color: Theme.onSurface
                        }
                        KitIconButton {
                            iconName: "chevron_right"
                            tip: Texts.hs("Next day")
                            enabled: !log.isToday
                            onClicked: log.step(1)
                        }
                        TextButton {
                            visible: !log.isToday
                            text: Texts.hs("Today")
                            onClicked: log.showToday()
                        }
                    }
                    ControlFrame {
                        width: 220
                        PlainComboBox {
                            id: who
                            objectName: "who"
                            flat: true
                            model: log.whoChoices
                            textRole: "text"
                            valueRole: "value"
                            currentIndex: log.whoIndex
                            Accessible.name: Texts.hs("Who")
                            onActivated: index => log.whoFilter = log.whoChoices[index].value
                        }
                    }
                    TextField {
                        width: 260
                        placeholderText: Texts.hs("Search")
                        leftPadding: 40
                        text: log.search
                        onTextEdited: log.search = text
                        Icon {
                            anchors.left: parent.left
                            anchors.leftMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            name: "search"
                            color: Theme.muted
                        }
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    KitChip {
                        text: Texts.hs("All")
                        selected: log.kindFilter < 0
                        onClicked: log.chooseKind(-1)
                    }
                    Repeater {
                        model: log.kinds
                        KitChip {
                            required property var modelData
                            required property int index
                            text: modelData.label
                            selected: log.kindFilter === index
                            onClicked: log.chooseKind(index)
                            iconName: modelData.icon
                        }
                    }
                }
            }
            body: Item {
                Label {
                    textFormat: Text.PlainText
                    visible: log.error !== ""
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width)
                    text: log.error
                    color: Theme.error
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
                BusyIndicator {
                    visible: log.error === "" && log.loading
                    running: visible
                    anchors.centerIn: parent
                }
                HostPanel {
                    visible: log.error === "" && !log.loading && log.count > 0
                    anchors.fill: parent
                    anchors.bottomMargin: 16
                    title: log.day
                    trailing: StatusPill {
                        label: String(log.count)
                        tone: Theme.primary
                    }
                    child: ListView {
                        clip: true
                        reuseItems: true
                        topMargin: 12
                        bottomMargin: 12
                        model: log.rows
                        delegate: Column {
                            id: entry
                            required property int index
                            required property var model
                            x: 24
                            width: ListView.view.width - 48
                            Rectangle {
                                visible: entry.index > 0
                                width: parent.width
                                height: 1
                                color: Theme.edge
                            }
                            ActivityEntryRow {
                                width: parent.width
                                time: entry.model.time
                                kindIcon: entry.model.kindIcon
                                label: entry.model.label
                                table: entry.model.table
                                details: entry.model.details
                                who: entry.model.who
                                whoIcon: entry.model.whoIcon
                            }
                        }
                    }
                }
                Loader {
                    active: log.error === "" && !log.loading && log.count === 0
                    anchors.fill: parent
                    sourceComponent: EmptyState {
                        icon: "history"
                        title: log.dayHasEntries ? Texts.hs("No matches") : Texts.hs("Nothing happened on this day")
                    }
                }
            }
        }
    }
}
