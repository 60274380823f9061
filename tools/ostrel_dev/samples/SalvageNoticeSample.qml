import QtQuick
import Ostrel.Host
import Ostrel.Samples

// The start-up notice after damaged data was salvaged, over an empty page.
RecoveryNotice {
    id: notice
    Component.onCompleted: {
        notice.notices = SampleSystem.salvageNotices()
        notice.showNext()
    }
}
