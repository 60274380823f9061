import QtQuick
import Ostrel.Settings

// The Settings page on its last tab, This computer, over the host's sample restaurant.
SettingsScreenOnTab {
    tab: -1
}
