import QtQuick
import Ostrel.Kit
import Ostrel.System
import Ostrel.Samples

// The banner when backups fail, when the disk is full and when the newest backup is too old, above a page.
Rectangle {
    anchors.fill: parent
    color: Theme.background
    Column {
        width: parent.width
        spacing: 24
        BackupBanner {
            width: parent.width
            model: SampleSystem.failingBanner()
        }
        BackupBanner {
            width: parent.width
            model: SampleSystem.fullDiskBanner()
        }
        BackupBanner {
            width: parent.width
            model: SampleSystem.oldBanner()
        }
    }
}
