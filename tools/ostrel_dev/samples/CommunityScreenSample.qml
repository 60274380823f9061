import QtQuick
import Ostrel.Social

// The Social page over the host's chat, presence and settings.
CommunityScreen {
    anchors.fill: parent
}
