import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// One song of the queue: what it is, who asked and how many voted, and what staff can do with it.
Item {
    id: root
    required property var key
    required property string status
    required property string title
    required property string subtitle
    readonly property bool playing: status === "playing"
    readonly property bool played: status === "played"
    signal statusAsked(string status)

    implicitHeight: row.implicitHeight + 16

    RowLayout {
        id: row
        y: 8
        width: root.width
        spacing: 12
        Icon {
            name: root.playing ? "play_circle_filled" : root.played ? "check_circle_outline" : "music_note"
            size: 22
            color: root.playing ? Theme.primary : Theme.muted
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "songTitle"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.bodyLarge
                color: root.played ? Theme.muted : Theme.onSurface
            }
            MutedText {
                objectName: "songSubtitle"
                Layout.fillWidth: true
                text: root.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
            }
        }
        KitIconButton {
            objectName: "playNow"
            visible: root.status === "queued"
            iconName: "play_arrow"
            tip: Texts.hs("Play now")
            onClicked: root.statusAsked("playing")
        }
        KitIconButton {
            objectName: "markPlayed"
            visible: root.playing
            iconName: "check"
            tip: Texts.hs("Played")
            onClicked: root.statusAsked("played")
        }
        KitIconButton {
            objectName: "removeSong"
            visible: !root.played
            iconName: "close"
            tip: Texts.hs("Remove")
            onClicked: root.statusAsked("removed")
        }
    }
}
