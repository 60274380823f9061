import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Social

// The chat between the staff and one table's guests.
HostModal {
    id: root
    property double tableId
    property string label

    size: PageLayout.Medium
    title: Texts.hs("Chat with table {table}", {table: label})

    StaffChatModel {
        id: chat
        tableId: root.tableId
        onGrew: Qt.callLater(() => { if (list.visible) list.positionViewAtEnd() })
    }

    body: ColumnLayout {
        spacing: 12
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 16
            Layout.bottomMargin: 0
            MutedText {
                visible: list.count === 0
                anchors.centerIn: parent
                text: Texts.hs("No messages")
            }
            ListView {
                id: list
                objectName: "thread"
                anchors.fill: parent
                visible: count > 0
                clip: true
                model: chat.thread
                delegate: Item {
                    id: entry
                    required property var modelData
                    width: ListView.view.width
                    implicitHeight: bubble.height + 8
                    Rectangle {
                        id: bubble
                        y: 4
                        x: entry.modelData.fromStaff ? entry.width - width : 0
                        // Measured apart from the wrapped label, whose implicit width follows its width.
                        width: Math.min(380, Math.max(measure.advanceWidth, ago.implicitWidth) + 32, entry.width)
                        height: column.implicitHeight + 24
                        radius: 16
                        color: entry.modelData.fromStaff ? Theme.tint(Theme.primary, Theme.card, 0.14) : Theme.surfaceContainerHighest
                        TextMetrics {
                            id: measure
                            font: text.font
                            text: entry.modelData.text
                        }
                        Column {
                            id: column
                            x: 16
                            y: 12
                            width: bubble.width - 32
                            spacing: 2
                            Label {
                                id: text
                                width: parent.width
                                text: entry.modelData.text
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pixelSize: entry.modelData.sticker ? 36 : 16
                                color: Theme.onSurface
                            }
                            MutedText {
                                id: ago
                                small: true
                                text: entry.modelData.ago
                            }
                        }
                    }
                }
            }
        }
        ChatInput {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.bottomMargin: 16
            label: Texts.hs("Write a reply")
            takeFocus: true
            tableId: root.tableId
        }
    }
}
