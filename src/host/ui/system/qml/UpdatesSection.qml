import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.System

// The program's version, the check for a newer one and, once one is found, its download.
HostSection {
    id: root
    // Whether the staff member on duty may manage: only then can the update be fetched.
    property bool canManage: false
    property UpdatesModel model: UpdatesModel {}

    title: Texts.hs("Updates")

    ColumnLayout {
        spacing: 8

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: Texts.hs("Version {version}", {version: root.model.version})
            font.pixelSize: Theme.bodyLarge
            color: Theme.onSurface
        }
        MutedText {
            Layout.fillWidth: true
            text: Texts.hs("Ostrel looks for updates by itself and shows them here.")
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: !root.model.hasUpdate
            spacing: 8
            FilledButton {
                objectName: "checkForUpdates"
                enabled: !root.model.checking
                text: Texts.hs("Check for updates")
                iconName: "refresh"
                onClicked: root.model.check()
            }
            MutedText {
                objectName: "checkMessage"
                Layout.fillWidth: true
                visible: text !== ""
                text: root.model.message
            }
        }
        InstallUpdate {
            Layout.fillWidth: true
            Layout.topMargin: 8
            visible: root.model.hasUpdate
            allowed: root.canManage
            model: root.model.install
        }
        TextButton {
            Layout.topMargin: 4
            text: Texts.hs("Licenses and credits")
            onClicked: licenses.open()
        }
        LicensesDialog {
            id: licenses
            parent: Overlay.overlay
        }
    }
}
