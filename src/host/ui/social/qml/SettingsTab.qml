import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Social

// What guests can do with their phones, stored at once; only managers change it.
Item {
    id: root
    property SocialPageModel model

    HostTabBody {
        anchors.fill: parent
        visible: root.model.loaded
        description: Texts.hs("What guests can do with their phones: messages, chat, gifts, songs and celebrations.")
        scroll: true
        body: SectionGrid {
            sections: [
                HostSection {
                    title: Texts.hs("Guests and staff")
                    SettingRow {
                        model: root.model
                        field: "staffChatEnabled"
                        title: Texts.hs("Guests can message staff")
                        subtitle: Texts.hs("Questions, allergies, anything. Staff answer here.")
                    }
                    SettingRow {
                        model: root.model
                        field: "celebrationsEnabled"
                        title: Texts.hs("Celebration requests")
                        subtitle: Texts.hs("Birthdays and other celebrations: a candle, a song, telling every table.")
                    }
                },
                HostSection {
                    title: Texts.hs("Chat & gifts")
                    SettingRow {
                        model: root.model
                        field: "chatEnabled"
                        title: Texts.hs("Everyone chat room")
                        subtitle: Texts.hs("Every table with guests can read it. Messages are deleted after a day.")
                    }
                    SettingRow {
                        model: root.model
                        field: "privateChatEnabled"
                        title: Texts.hs("Private chat between tables")
                        subtitle: Texts.hs("Staff see it only when a guest reports a message. It is deleted when the table closes.")
                    }
                    SettingRow {
                        model: root.model
                        field: "giftsEnabled"
                        title: Texts.hs("Gifts between tables")
                        subtitle: Texts.hs("The receiving table must accept; it goes on the sender's bill.")
                        note: Texts.hs("Gifts are served like any other order: check age before serving alcohol.")
                    }
                    SettingRow {
                        model: root.model
                        field: "songRequestsEnabled"
                        title: Texts.hs("Song requests")
                        subtitle: Texts.hs("Guests ask for songs and vote. With music in your music folder, the music player plays them by itself.")
                    }
                    ItemDelegate {
                        id: words
                        objectName: "blockedWords"
                        enabled: root.model.canManage
                        padding: 0
                        topPadding: 10
                        bottomPadding: 10
                        onClicked: root.model.editBlockedWords(words)
                        contentItem: RowLayout {
                            spacing: 16
                            Icon {
                                name: "block"
                                size: 22
                                color: words.enabled ? Theme.onSurface : Theme.disabled
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    textFormat: Text.PlainText
                                    Layout.fillWidth: true
                                    text: Texts.hs("Blocked words")
                                    font.pixelSize: Theme.bodyLarge
                                    color: words.enabled ? Theme.onSurface : Theme.disabled
                                }
                                MutedText {
                                    objectName: "blockedWordsText"
                                    Layout.fillWidth: true
                                    text: root.model.blockedWords !== "" ? root.model.blockedWords
                                        : Texts.hs("Common swear words are hidden, but no filter catches them all. Add your own here.")
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                }
                            }
                            Icon {
                                name: "edit"
                                size: 20
                                color: words.enabled ? Theme.onSurface : Theme.disabled
                            }
                        }
                    }
                }
            ]
        }
    }
}
