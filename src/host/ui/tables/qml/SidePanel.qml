import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Tables

// What needs staff now: the open requests, then the tables that wait without one.
HostCard {
    id: root
    property TablesPageModel model

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: 8
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: Texts.hs("Needs attention")
                elide: Text.ElideRight
                font.pixelSize: Theme.titleMedium
                font.weight: Font.Bold
                color: Theme.onSurface
            }
            Rectangle {
                objectName: "panelBadge"
                visible: root.model.attentionCount > 0
                implicitWidth: Math.max(24, badgeText.implicitWidth + 12)
                implicitHeight: 22
                radius: 11
                color: Theme.error
                Label {
                    id: badgeText
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: root.model.attentionCount
                    color: Theme.onError
                    font.pixelSize: Theme.labelMedium
                    font.weight: Font.Bold
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Theme.outlineVariant
        }
        MutedText {
            objectName: "nothingPending"
            visible: root.model.attentionCount === 0
            Layout.fillWidth: true
            Layout.margins: 24
            horizontalAlignment: Text.AlignHCenter
            text: Texts.hs("Nothing needs attention right now.")
        }
        Item {
            visible: root.model.attentionCount === 0
            Layout.fillHeight: true
        }
        ListView {
            visible: root.model.attentionCount > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.model.requestRows
            delegate: RequestTile {
                required property var entry
                width: ListView.view.width
                compact: true
                request: entry
                actions: root.model.requestActions
            }
            footer: Column {
                width: ListView.view.width
                Repeater {
                    model: root.model.waiting
                    delegate: ItemDelegate {
                        id: row
                        required property var tableId
                        required property string label
                        required property int tone
                        required property string caption
                        required property bool timed
                        required property date since
                        width: parent.width
                        onClicked: root.model.openDetail(tableId)
                        StillArea {
                            key: String(row.tableId)
                            shows: row.label
                        }
                        contentItem: RowLayout {
                            spacing: 12
                            TableAvatar {
                                label: row.label
                                tone: root.model.toneColor(row.tone, Theme.outline)
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: row.caption
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font.pixelSize: Theme.bodyLarge
                                    font.weight: Font.DemiBold
                                    color: Theme.onSurface
                                }
                                RowLayout {
                                    spacing: 8
                                    MutedText {
                                        small: true
                                        text: Texts.hs("Table {table}", {table: row.label})
                                    }
                                    WaitTimer {
                                        visible: row.timed
                                        since: row.since
                                    }
                                }
                            }
                            Icon {
                                name: "chevron_right"
                                color: Theme.muted
                            }
                        }
                    }
                }
            }
        }
    }
}
