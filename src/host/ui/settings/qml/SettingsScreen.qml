import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Settings

// The shell's Settings page: one tab per group of settings sections, by what the signed-in
// member may see.
HostPage {
    id: root
    property SettingsPageModel model: SettingsPageModel {}
    title: Texts.hs("Settings")
    subtitle: Texts.hs("Restaurant, tables, printers, staff and this computer.")
    header: SettingsTabBar {
        id: bar
        objectName: "settingsTabs"
        model: root.model
    }
    body: StackLayout {
        currentIndex: bar.currentIndex
        Repeater {
            model: root.model.tabs
            TabPane {
                id: pane
                required property var modelData
                sourceComponent: SettingsTabView { tab: pane.modelData }
            }
        }
    }
}
