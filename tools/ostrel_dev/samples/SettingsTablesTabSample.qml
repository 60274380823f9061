import QtQuick
import Ostrel.Settings

// The Settings page on its Tables & printers tab, over the host's sample restaurant.
SettingsScreenOnTab {
    tab: 2
}
