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
                    visible: root.model.reported.count > 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: row.scrolls ? row.stackedHeight : 1000
                    title: Texts.hs("Reported messages")
                    rows: root.model.reported
                    spacing: 8
                    delegate: ReportedRow {
                        id: reportedRow
                        x: 24
                        width: ListView.view.width - 48
                        onKeepAsked: root.model.keep(root, key)
                        onDeleteAsked: root.model.remove(root, key)
                        StillArea { key: String(reportedRow.key) }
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
                        id: chatRow
                        x: 24
                        width: ListView.view.width - 48
                        onOpenAsked: root.model.openChat(root, key, label)
                        StillArea { key: String(chatRow.key) }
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
                        id: messageRow
                        x: 24
                        width: ListView.view.width - 48
                        onDeleteAsked: root.model.remove(root, key)
                        StillArea { key: String(messageRow.key) }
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
                        id: guestRow
                        x: 24
                        width: ListView.view.width - 48
                        onChatAsked: root.model.openChat(root, key, label)
                        onMuteAsked: muted => root.model.setMuted(key, muted)
                        StillArea { key: String(guestRow.key); shows: guestRow.muted }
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
