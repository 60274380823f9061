import QtQuick
import Ostrel.Kit
import Ostrel.Social

// The Social page's settings tab as the page shows it.
HostPage {
    anchors.fill: parent
    title: Texts.hs("Social")
    body: SettingsTab {
        model: SocialPageModel {}
    }
}
