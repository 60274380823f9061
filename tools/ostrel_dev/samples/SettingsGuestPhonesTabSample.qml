import QtQuick
import Ostrel.Settings

// The Settings page on its Guests' phones tab, over the host's sample restaurant.
SettingsScreenOnTab {
    tab: 1
}
