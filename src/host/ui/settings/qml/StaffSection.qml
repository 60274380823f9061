import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Reports
import Ostrel.Settings

// Everyone who can use Ostrel, with their role; a row opens the staff dialog unless only an
// owner may change that member.
HostSection {
    id: root
    property StaffSectionModel model: StaffSectionModel {}
    title: Texts.hs("Staff")

    ColumnLayout {
        spacing: 0
        Repeater {
            model: root.model.rows
            ItemDelegate {
                id: row
                required property var modelData
                objectName: "staff-" + modelData.id
                Layout.fillWidth: true
                padding: 0
                topPadding: 8
                bottomPadding: 8
                onClicked: if (!row.modelData.locked) root.model.open(root, row.modelData.id)
                StillArea {
                    radius: 0
                    key: "staff-" + row.modelData.id
                    shows: JSON.stringify(row.modelData)
                }
                PlainToolTip {
                    visible: row.modelData.locked && row.hovered
                    text: Texts.hs("Only an owner can do this")
                }
                contentItem: RowLayout {
                    spacing: 16
                    Icon {
                        name: row.modelData.active ? "person" : "person_off"
                        size: 24
                        color: row.modelData.active ? Theme.onSurface : Theme.muted
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            id: staffName
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.bodyLarge
                            color: Theme.onSurface
                            PlainToolTip {
                                visible: !row.modelData.locked && row.hovered && staffName.truncated
                                text: row.modelData.name
                            }
                        }
                        MutedText {
                            Layout.fillWidth: true
                            small: true
                            text: row.modelData.detail
                        }
                    }
                    Icon {
                        name: row.modelData.locked ? "lock" : "edit"
                        size: 20
                        color: row.modelData.locked ? Theme.muted : Theme.onSurface
                    }
                }
            }
        }
        OutlinedButton {
            objectName: "addStaff"
            Layout.topMargin: 12
            iconName: "person_add"
            text: Texts.hs("Add staff")
            onClicked: root.model.open(root, 0)
        }
    }
}
