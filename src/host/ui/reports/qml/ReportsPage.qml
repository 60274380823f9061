import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Reports

// The shell's Reports page: the Sales and Activity tabs.
HostPage {
    title: Texts.hs("Reports")
    subtitle: Texts.hs("What sold, what was paid, and what everyone did.")
    header: TabBar {
        id: tabs
        HostTab { width: implicitWidth; label: Texts.hs("Sales"); iconName: "bar_chart"; showIcon: true }
        HostTab { width: implicitWidth; label: Texts.hs("Activity"); iconName: "history"; showIcon: true }
    }
    body: StackLayout {
        currentIndex: tabs.currentIndex
        TabPane { sourceComponent: ReportsScreen {} }
        TabPane { sourceComponent: ActivityScreen {} }
    }
}
