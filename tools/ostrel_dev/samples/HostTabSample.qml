import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

HostPage {
    title: Texts.hs("Orders")
    header: TabBar {
        id: tabs
        HostTab { label: Texts.hs("Orders"); iconName: "receipt_long"; showIcon: true; count: 3 }
        HostTab { label: Texts.hs("Bill"); dot: true }
        HostTab { label: Texts.hs("Saved. Guests see the change now."); twoLines: true; width: 160 }
    }
    body: StackLayout {
        currentIndex: tabs.currentIndex
        HostTabBody {
            description: Texts.hs("just now")
            body: Column {
                spacing: 8
                StatusPill { label: Texts.hs("New"); tone: Theme.lineStatusColor("pending") }
                StatusPill {
                    width: 120
                    icon: "schedule"
                    label: Texts.hs("Saved. Guests see the change now.")
                    tone: Theme.lineStatusColor("pending")
                }
            }
        }
        HostTabBody {
            description: Texts.hs("Bill")
        }
    }
}
