import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Settings

// The Settings page's tabs: at their natural width while they fit, else equal tabs with labels
// on up to two lines, and without icons when even those are too narrow.
TabBar {
    id: root
    property SettingsPageModel model
    // The page gives the bar its width; the tabs follow it, so the bar asks for none itself.
    implicitWidth: 0
    readonly property var tabs: model ? model.tabs : []
    readonly property var counts: model ? model.counts : []
    readonly property var form: model ? model.tabBarLayout(textWidths(), counts, width) : ({scrollable: true, showIcons: true})

    FontMetrics {
        id: metrics
        font.pixelSize: Theme.labelLarge
        font.weight: Font.Medium
    }
    function textWidths() {
        return tabs.map(tab => metrics.advanceWidth(tab.label))
    }

    Repeater {
        model: root.tabs
        HostTab {
            required property var modelData
            required property int index
            label: modelData.label
            iconName: modelData.icon
            count: root.counts[index] ?? 0
            showIcon: root.form.showIcons
            twoLines: !root.form.scrollable
            leftPadding: root.form.scrollable ? 16 : 4
            rightPadding: root.form.scrollable ? 16 : 4
            width: root.form.scrollable ? implicitWidth : root.width / Math.max(1, root.tabs.length)
        }
    }
}
