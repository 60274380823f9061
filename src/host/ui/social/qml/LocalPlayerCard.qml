import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Social

// What plays on this computer, its progress and volume, and the player's buttons.
HostCard {
    id: root
    objectName: "localPlayer"
    readonly property LocalPlayerModel player: LocalPlayerModel {}
    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                implicitWidth: 48
                implicitHeight: 48
                radius: 12
                color: Theme.tint(Theme.primary, Theme.card, 0.14)
                Icon {
                    anchors.centerIn: parent
                    name: "music_note"
                    size: 26
                    color: Theme.primary
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "playerTitle"
                    Layout.fillWidth: true
                    text: root.player.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: Theme.titleMedium
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                }
                MutedText {
                    objectName: "playerSubtitle"
                    Layout.fillWidth: true
                    text: root.player.subtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                }
                Label {
                    textFormat: Text.PlainText
                    objectName: "cannotPlay"
                    visible: !root.player.canPlay
                    Layout.fillWidth: true
                    text: Texts.hs("This computer can't play this file. The next song comes.")
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodyMedium
                    color: Theme.error
                }
            }
        }
        Slider {
            objectName: "progress"
            Layout.fillWidth: true
            enabled: root.player.length > 0
            from: 0
            to: root.player.length > 0 ? root.player.length : 1
            value: root.player.length > 0 ? root.player.position : 0
            onMoved: root.player.seek(value)
        }
        RowLayout {
            Layout.fillWidth: true
            MutedText {
                objectName: "positionText"
                text: root.player.positionText
                small: true
            }
            Item { Layout.fillWidth: true }
            MutedText {
                objectName: "lengthText"
                text: root.player.lengthText
                small: true
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 16
            KitIconButton {
                objectName: "previousSong"
                enabled: root.player.hasSong
                iconName: "skip_previous"
                tip: Texts.hs("Previous song")
                onClicked: root.player.previous()
            }
            ToolButton {
                id: play
                objectName: "playPause"
                implicitWidth: 64
                implicitHeight: 64
                onClicked: root.player.togglePause()
                PlainToolTip {
                    visible: play.hovered
                    text: root.player.playing ? Texts.hs("Pause") : Texts.hs("Play")
                }
                contentItem: Icon {
                    name: root.player.playing ? "pause" : "play_arrow"
                    size: 34
                    color: Theme.primary
                }
                background: Rectangle {
                    radius: 32
                    color: Theme.tint(Theme.primary, Theme.card, play.down ? 0.24 : 0.14)
                }
            }
            KitIconButton {
                objectName: "nextSong"
                enabled: root.player.hasSong
                iconName: "skip_next"
                tip: Texts.hs("Next song")
                onClicked: root.player.next()
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            KitIconButton {
                objectName: "sound"
                iconName: root.player.soundIcon
                tip: root.player.volume <= 0 ? Texts.hs("Sound on") : Texts.hs("Sound off")
                onClicked: root.player.toggleSound()
            }
            Slider {
                objectName: "volume"
                Layout.fillWidth: true
                from: 0
                to: 1
                value: root.player.volume
                onMoved: root.player.setVolume(value, false)
                onPressedChanged: if (!pressed) root.player.setVolume(value, true)
            }
            Label {
                textFormat: Text.PlainText
                objectName: "volumeText"
                Layout.minimumWidth: 44
                horizontalAlignment: Text.AlignRight
                text: root.player.volumeText
                font.pixelSize: Theme.bodyMedium
                color: Theme.onSurface
            }
        }
    }
}
