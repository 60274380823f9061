import QtQuick
import Ostrel.Social

// The Music tab: song requests with votes beside the music playing on this computer.
MusicTab {
    anchors.fill: parent
    model: SocialPageModel {}
}
