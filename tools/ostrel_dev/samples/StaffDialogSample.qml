import QtQuick
import QtQuick.Controls
import Ostrel.Settings

// The staff dialog of the sample manager, or for adding a member when there is none.
Item {
    StaffSectionModel {
        id: staff
    }
    StaffDialog {
        id: dialog
        parent: Overlay.overlay
        memberId: {
            for (const row of staff.rows)
                if (row.name === "Bold")
                    return row.id
            return 0
        }
    }
    Component.onCompleted: dialog.open()
}
