import QtQuick
import QtQuick.Controls
import Ostrel.Kit

Item {
    HostModal {
        id: modal
        parent: Overlay.overlay
        title: Texts.hs("Orders")
        size: PageLayout.Medium
        body: Column {
            padding: 24
            spacing: 12
            TextField { width: 300; placeholderText: Texts.hs("Required") }
            WeekdayChips { width: 500; days: [1, 3, 5] }
            PercentOrAmount { percent: true }
        }
        footerItems: [
            TextButton { text: Texts.hs("Cancel") },
            FilledButton { text: Texts.hs("OK") }
        ]
    }
    Component.onCompleted: modal.open()
}
