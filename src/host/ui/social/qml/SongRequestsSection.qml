import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Social

// The song queue guests fill from their phones, whether a player plays it, and staff's hand on it.
HostPanel {
    id: root
    objectName: "songsPanel"
    property SocialPageModel page
    readonly property SongRequestsModel songs: SongRequestsModel {}

    title: Texts.hs("Song requests")
    trailing: SectionSwitch { model: root.page; field: "songRequestsEnabled" }
    child: ListView {
        id: list
        clip: true
        topMargin: 12
        bottomMargin: 12
        reuseItems: true
        model: root.songs.rows
        // A positioner: "No songs yet" moves down as the player line wraps.
        header: Column {
            x: 24
            width: list.width - 48
            spacing: 8
            RowLayout {
                width: parent.width
                height: Math.max(40, implicitHeight)
                spacing: 12
                Icon {
                    objectName: "playerIcon"
                    name: root.songs.playerThere ? "volume_up" : "speaker"
                    size: 22
                    color: root.songs.playerThere ? Theme.primary : Theme.muted
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "playerLine"
                    Layout.fillWidth: true
                    text: root.songs.playerText
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodyLarge
                    color: Theme.onSurface
                }
                TextButton {
                    objectName: "skip"
                    visible: root.songs.playing
                    text: Texts.hs("Skip")
                    iconName: "skip_next"
                    onClicked: root.songs.skip(root)
                }
            }
            MutedText {
                objectName: "noSongs"
                visible: list.count === 0
                width: parent.width
                bottomPadding: 8
                text: Texts.hs("No songs yet")
            }
        }
        delegate: SongRow {
            id: song
            x: 24
            width: ListView.view.width - 48
            onStatusAsked: status => root.songs.setStatus(root, song.key, status)
            StillArea { key: String(song.key); shows: song.status }
        }
        footer: Item {
            width: list.width
            height: clear.visible ? clear.implicitHeight + 8 : 0
            TextButton {
                id: clear
                objectName: "clearSongs"
                x: 12
                y: 8
                visible: list.count > 0
                text: Texts.hs("Clear the list")
                iconName: "clear_all"
                onClicked: root.songs.clear(root)
            }
        }
    }
}
