import QtQuick
import Ostrel.Settings

// The Settings page on its Staff tab, over the host's sample restaurant.
SettingsScreenOnTab {
    tab: 3
}
