import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Social

// Where the music plays, the music player's link, the music folder and house music.
HostPanel {
    id: root
    objectName: "musicPanel"
    property bool canManage: false
    readonly property MusicSectionModel music: MusicSectionModel {}

    title: Texts.hs("Music")
    subtitle: Texts.hs("Guests pick songs from your music on their phones, and the music player plays the most-voted one next.")
    child: ScrollView {
        id: scroll
        contentWidth: availableWidth
        ColumnLayout {
            x: 24
            width: scroll.availableWidth - 48
            spacing: 12
            Item { implicitHeight: 8 }
            Label {
                textFormat: Text.PlainText
                text: Texts.hs("Where the music plays")
                font.pixelSize: Theme.titleMedium
                font.weight: Font.DemiBold
                color: Theme.onSurface
            }
            Segments {
                objectName: "wherePlays"
                // With the sound device gone, "Another device" stays open to choose.
                editable: root.canManage && (root.music.hasOutput || root.music.outputLost)
                current: root.music.playsHere || root.music.outputLost
                segments: [{value: true, text: Texts.hs("This computer"), icon: "computer"},
                           {value: false, text: Texts.hs("Another device"), icon: "speaker_group"}]
                onChosen: value => root.music.setPlaysHere(root, value)
            }
            NoticeBox {
                objectName: "noSoundDevice"
                visible: !root.music.hasOutput
                Layout.fillWidth: true
                tone: root.music.outputLost ? Theme.error : Theme.primary
                icon: "volume_off"
                text: root.music.outputLost
                      ? Texts.hs("This computer's sound device is gone, so the music has stopped. Connect the speakers again, or choose Another device.")
                      : Texts.hs("This computer has no sound device, so music can play only on another device.")
            }
            LocalPlayerCard {
                visible: root.music.playsHere
                Layout.fillWidth: true
            }
            MutedText {
                visible: !root.music.playsHere
                Layout.fillWidth: true
                text: Texts.hs("Open this link on the computer, tablet or TV connected to the speakers, and press Start music there once.")
            }
            ProgressBar {
                visible: !root.music.playsHere && root.music.link === ""
                Layout.fillWidth: true
                indeterminate: true
            }
            RowLayout {
                visible: !root.music.playsHere && root.music.link !== ""
                Layout.fillWidth: true
                spacing: 16
                LinkQr {
                    objectName: "musicQr"
                    Layout.alignment: Qt.AlignTop
                    link: root.music.link
                    size: 120
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    TextEdit {
                        objectName: "musicLink"
                        Layout.fillWidth: true
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        text: root.music.link
                        color: Theme.onSurface
                        font.pixelSize: Theme.bodyMedium
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 4
                        TextButton {
                            text: Texts.hs("Open on this computer")
                            iconName: "open_in_new"
                            onClicked: root.music.openLink()
                        }
                        TextButton {
                            objectName: "copyLink"
                            text: Texts.hs("Copy link")
                            iconName: "content_copy"
                            onClicked: root.music.copyLink(root)
                        }
                        TextButton {
                            objectName: "newLink"
                            visible: root.canManage
                            text: Texts.hs("New link")
                            onClicked: root.music.renewLink(root)
                        }
                    }
                }
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.topMargin: 4
                Layout.bottomMargin: 4
                implicitHeight: 1
                color: Theme.edge
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                Icon {
                    Layout.alignment: Qt.AlignTop
                    name: "folder"
                    size: 22
                    color: Theme.muted
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        textFormat: Text.PlainText
                        text: Texts.hs("Music folder")
                        font.pixelSize: Theme.bodyLarge
                        color: Theme.onSurface
                    }
                    TextEdit {
                        objectName: "musicFolder"
                        Layout.fillWidth: true
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        textFormat: TextEdit.PlainText
                        text: root.music.folder
                        color: Theme.muted
                        font.pixelSize: Theme.bodyMedium
                    }
                }
            }
            MutedText {
                objectName: "songCount"
                Layout.fillWidth: true
                text: root.music.countText
            }
            Flow {
                Layout.fillWidth: true
                spacing: 4
                TextButton {
                    text: Texts.hs("Open folder")
                    iconName: "folder_open"
                    onClicked: root.music.openFolder(root)
                }
                TextButton {
                    objectName: "scanAgain"
                    text: Texts.hs("Scan again")
                    iconName: "refresh"
                    onClicked: root.music.scan(root)
                }
                TextButton {
                    objectName: "changeFolder"
                    visible: root.canManage
                    text: Texts.hs("Change folder")
                    onClicked: root.music.changeFolder(root)
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 16
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Texts.hs("House music when nobody asked")
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.bodyLarge
                        color: Theme.onSurface
                    }
                    MutedText {
                        Layout.fillWidth: true
                        text: Texts.hs("The player picks a random song from the folder.")
                    }
                }
                SwitchField {
                    objectName: "houseMusic"
                    value: root.music.houseMusic
                    editable: root.canManage
                    onToggledTo: on => root.music.setHouseMusic(root, on)
                }
            }
            MutedText {
                Layout.fillWidth: true
                Layout.bottomMargin: 24
                small: true
                text: Texts.hs("Playing music in a restaurant usually needs a licence from your country's music rights organisation.")
            }
        }
    }
}
