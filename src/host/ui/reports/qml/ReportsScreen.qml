import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Reports

// The Sales tab: one day, week or month against the one before, with the calendar, the charts,
// payments and best sellers. While a newer period loads the shown one stays, its actions off.
Item {
    id: root
    readonly property string description: Texts.hs("Sales, payments and best sellers by day, week or month, for your own records.")

    readonly property ReportsScreenModel model: sales

    ReportsScreenModel {
        id: sales
    }

    // Only what is shown is built: a hidden lock notice would still lay out its texts.
    Loader {
        anchors.fill: parent
        sourceComponent: sales.canManage ? report : locked
    }

    Component {
        id: locked
        HostTabBody {
            description: root.description
            body: EmptyState {
                icon: "lock"
                title: Texts.hs("Only owners and managers can see reports.")
            }
        }
    }

    Component {
        id: report
        HostTabBody {
            description: root.description
            scroll: true
            actions: [
                ReportsActions {
                    model: sales
                    onDetailsAsked: root.openDetails()
                }
            ]
            header: ReportsToolbar {
                model: sales
            }
            body: Item {
                implicitHeight: sections.item ? sections.item.implicitHeight : 240
                Label {
                    textFormat: Text.PlainText
                    visible: sales.error !== ""
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width)
                    text: sales.error
                    color: Theme.error
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
                BusyIndicator {
                    visible: sales.error === "" && !sales.hasResult
                    running: visible
                    anchors.centerIn: parent
                }
                Loader {
                    id: sections
                    active: sales.error === "" && sales.hasResult
                    width: parent.width
                    sourceComponent: ReportSections {
                        model: sales
                        onBestSellersAsked: root.openBestSellers()
                    }
                }
            }
        }
    }

    Component {
        id: detailsDialog
        DayDetails {
            onClosed: destroy()
        }
    }

    Component {
        id: bestSellersDialog
        HostModal {
            property var rows: []
            title: Texts.hs("Best sellers")
            size: PageLayout.Medium
            onClosed: destroy()
            body: ScrollView {
                contentWidth: availableWidth
                RankedBars {
                    x: 24
                    width: parent.width - 48
                    topPadding: 12
                    bottomPadding: 12
                    showRank: true
                    bars: rows
                }
            }
        }
    }

    function openDetails() {
        detailsDialog.createObject(Overlay.overlay, { details: sales.dayDetails() }).open()
    }
    function openBestSellers() {
        bestSellersDialog.createObject(Overlay.overlay, { rows: sales.allBestSellers() }).open()
    }
}
