import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Social

// What guests do together on their phones, as staff see and steer it.
HostPage {
    id: root
    readonly property SocialPageModel model: SocialPageModel { id: page }
    readonly property TriviaModel trivia: TriviaModel { id: trivia }

    title: Texts.hs("Social")
    subtitle: Texts.hs("Messages from guests, music and games. Private chats between tables are not shown here.")
    actions: [
        FilledButton {
            objectName: "celebrate"
            iconName: "celebration"
            text: Texts.hs("Celebrate a table")
            onClicked: page.openCelebrate(root)
        }
    ]
    header: TabBar {
        id: tabs
        HostTab {
            objectName: "messagesTab"
            width: implicitWidth
            label: Texts.hs("Messages")
            iconName: "forum"
            showIcon: true
            count: page.badge
        }
        HostTab {
            objectName: "musicTab"
            width: implicitWidth
            label: Texts.hs("Music")
            iconName: "music_note"
            showIcon: true
        }
        HostTab {
            objectName: "triviaTab"
            width: implicitWidth
            label: Texts.hs("Trivia")
            iconName: "help_outline"
            showIcon: true
            dot: trivia.gameOn
        }
        HostTab {
            objectName: "settingsTab"
            width: implicitWidth
            label: Texts.hs("Settings")
            iconName: "tune"
            showIcon: true
        }
    }
    body: StackLayout {
        currentIndex: tabs.currentIndex
        TabPane { sourceComponent: MessagesTab { model: page } }
        TabPane { sourceComponent: MusicTab { model: page } }
        TabPane { sourceComponent: TriviaTab {} }
        TabPane { sourceComponent: SettingsTab { model: page } }
    }
}
