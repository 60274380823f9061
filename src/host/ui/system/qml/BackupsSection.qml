import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.System

// How the automatic backups stand, the newest backups to put back, a backup on demand and the
// full copies that move the data to another computer.
HostSection {
    id: root
    property BackupsModel model: BackupsModel {}
    // The full copy work whose progress shows above its buttons.
    property QtObject copyWork: model.copyWork

    title: Texts.hs("Backups")

    ColumnLayout {
        spacing: 12

        MutedText {
            Layout.fillWidth: true
            text: Texts.hs("Ostrel backs up menus, orders and settings when it starts, every hour while you work and once a day. If the data is ever damaged, by a power cut say, it keeps everything that can still be read and fills in the rest from the newest backup by itself. Keep a copy on a USB stick too.")
        }
        Label {
            textFormat: Text.PlainText
            objectName: "lastBackup"
            Layout.fillWidth: true
            text: root.model.lastBackup
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyLarge
            color: Theme.onSurface
        }
        NoticeBox {
            objectName: "failure"
            Layout.fillWidth: true
            visible: root.model.failure !== ""
            icon: "warning"
            tone: Theme.warning
            text: root.model.failure
        }
        Rectangle {
            objectName: "pendingRestore"
            Layout.fillWidth: true
            visible: root.model.pending
            implicitHeight: pendingColumn.implicitHeight + 24
            radius: 10
            color: Theme.tint(Theme.primary, Theme.card, 0.10)
            ColumnLayout {
                id: pendingColumn
                anchors.fill: parent
                anchors.margins: 12
                spacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Icon {
                        Layout.alignment: Qt.AlignTop
                        name: "restore"
                        size: 20
                        color: Theme.primary
                    }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: Texts.hs("A backup will be put back the next time Ostrel starts.")
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.bodyMedium
                        color: Theme.onSurface
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    FilledButton {
                        objectName: "closeNow"
                        text: Texts.hs("Close Ostrel now")
                        onClicked: root.Window.window.close()
                    }
                    TextButton {
                        objectName: "cancelRestore"
                        text: Texts.hs("Cancel restore")
                        onClicked: root.model.cancelRestore()
                    }
                }
            }
        }

        ProgressBar {
            Layout.fillWidth: true
            visible: root.model.loading
            indeterminate: true
        }
        MutedText {
            Layout.fillWidth: true
            visible: !root.model.loading && root.model.listError !== ""
            text: root.model.listError
        }
        MutedText {
            objectName: "noBackups"
            Layout.fillWidth: true
            visible: !root.model.loading && root.model.listError === "" && root.model.backups.length === 0
            text: Texts.hs("No backups yet")
        }
        Repeater {
            model: root.model.backups
            RowLayout {
                id: backupRow
                required property var modelData
                required property int index
                Layout.fillWidth: true
                spacing: 12
                Icon {
                    name: "backup"
                    size: 20
                    color: Theme.muted
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: backupRow.modelData.time
                    elide: Text.ElideRight
                    font.pixelSize: Theme.bodyMedium
                    color: Theme.onSurface
                }
                MutedText {
                    text: backupRow.modelData.size
                    wrapMode: Text.NoWrap
                }
                TextButton {
                    objectName: "restore" + backupRow.index
                    text: Texts.hs("Restore")
                    onClicked: root.model.restore(this, backupRow.modelData.file)
                    // A new backup comes first and moves the rows.
                    StillArea {
                        key: "backup-" + backupRow.modelData.file
                        shows: backupRow.modelData.time
                    }
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            FilledButton {
                objectName: "backUpNow"
                text: Texts.hs("Back up now")
                iconName: "backup"
                onClicked: root.model.backUpNow(this)
            }
            TextButton {
                text: Texts.hs("Open backups folder")
                onClicked: root.model.openFolder()
            }
        }

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            Layout.topMargin: 12
            text: Texts.hs("Move to a new computer")
            wrapMode: Text.Wrap
            font.pixelSize: Theme.titleMedium
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
        MutedText {
            Layout.fillWidth: true
            text: Texts.hs("A backup has no photos. A full copy holds the menu with its photos, the orders and the settings in one folder. To move: on this computer, save a full copy and put it on a USB stick. On the new computer, install Ostrel, put the full copy folder in the Downloads folder and choose \"Restore a full copy\" here.")
        }
        ProgressLine {
            objectName: "fullCopyProgress"
            Layout.fillWidth: true
            work: root.copyWork
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            TextButton {
                objectName: "saveFullCopy"
                enabled: !root.copyWork.running
                text: Texts.hs("Save a full copy")
                onClicked: root.model.saveFullCopy(this)
            }
            TextButton {
                objectName: "restoreFullCopy"
                enabled: !root.copyWork.running
                text: Texts.hs("Restore a full copy")
                onClicked: root.model.restoreFullCopy(this)
            }
        }
    }
}
