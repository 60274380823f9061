import QtQuick
import Ostrel.Kit
import Ostrel.App

// The application's root: the host's screens in the staff language, with the theme's changes
// faded in.
Item {
    id: root

    LanguageRoot {
        anchors.fill: parent
        content: Component {
            EmptyState {
                icon: "hourglass_empty"
                title: "HostRoot"
            }
        }
    }
    ThemeFade {
        anchors.fill: parent
    }
}
