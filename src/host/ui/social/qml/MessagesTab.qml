import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Social

// Threads to staff, reported messages, the everyone room and the tables with guests.
HostTabBody {
    id: root
    property SocialPageModel model
    readonly property var switches: model.switches

    description: Texts.hs("Guests write to the staff here. The everyone room is open to all tables.")
    body: PanelRow {
        id: row
        fill: true
        panels: [
            ColumnLayout {
                spacing: 24
                ListPanel {
                    objectName: "reportedPanel"
                    visible: root.model.reported.length > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: row.scrolls ? row.stackedHeight : 1000
                    title: Texts.hs("Reported messages")
                    rows: root.model.reported
                    spacing: 8
                    delegate: ReportedRow {
                        required property var modelData
                        x: 24
                        width: ListView.view.width - 48
                        text: modelData.text
                        subtitle: modelData.subtitle
                        onKeepAsked: root.model.keep(root, modelData.id)
                        onDeleteAsked: root.model.remove(root, modelData.id)
                        StillArea { key: String(parent.modelData.id) }
                    }
                }
                ListPanel {
                    objectName: "threadsPanel"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: row.scrolls ? row.stackedHeight : 1000
                    title: Texts.hs("Messages to staff")
                    subtitle: Texts.hs("Questions, allergies, anything. Staff answer here.")
                    trailing: SectionSwitch { model: root.model; field: "staffChatEnabled" }
                    empty: Texts.hs("No messages from guests")
                    rows: root.model.threads
                    delegate: ChatRow {
                        required property var modelData
                        x: 24
                        width: ListView.view.width - 48
                        thread: modelData
                        onOpenAsked: root.model.openChat(root, modelData.tableId, modelData.label)
                        StillArea { key: String(parent.modelData.tableId) }
                    }
                }
            },
            ColumnLayout {
                spacing: 24
                ListPanel {
                    objectName: "everyonePanel"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: row.scrolls ? row.stackedHeight : 1000
                    title: Texts.hs("Everyone room")
                    trailing: SectionSwitch { model: root.model; field: "chatEnabled" }
                    empty: Texts.hs("No messages")
                    listHeader: root.switches.chatEnabled === true ? everyoneInput : null
                    rows: root.model.publicMessages
                    delegate: PublicMessageRow {
                        required property var modelData
                        x: 24
                        width: ListView.view.width - 48
                        message: modelData
                        onDeleteAsked: root.model.remove(root, modelData.id)
                        StillArea { key: String(parent.modelData.id) }
                    }
                }
                ListPanel {
                    objectName: "guestsPanel"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: row.scrolls ? row.stackedHeight : 1000
                    title: Texts.hs("Tables with guests")
                    subtitle: Texts.hs("Pause a table to stop its chat and gifts.")
                    empty: Texts.hs("No guests right now")
                    rows: root.model.guests
                    delegate: GuestTableRow {
                        required property var modelData
                        x: 24
                        width: ListView.view.width - 48
                        guest: modelData
                        onChatAsked: root.model.openChat(root, modelData.tableId, modelData.label)
                        onMuteAsked: muted => root.model.setMuted(modelData.tableId, muted)
                        StillArea { key: String(parent.modelData.tableId); shows: parent.modelData.muted }
                    }
                }
            }
        ]
    }
    Component {
        id: everyoneInput
        ChatInput {
            objectName: "everyoneInput"
            label: Texts.hs("Write to every table")
        }
    }
}
