import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Reports
import Ostrel.Settings

// The kitchen screen's link as a QR picture and as text, to copy or to make new.
HostSection {
    id: root
    property KitchenLinkModel model: KitchenLinkModel {}
    title: Texts.hs("Kitchen screen")
    subtitle: Texts.hs("Open this link on a tablet or TV in the kitchen or bar. New orders appear there, and cooks mark dishes as started and ready.")

    Item {
        implicitHeight: root.model.loaded ? content.implicitHeight : progress.implicitHeight
        ProgressBar {
            id: progress
            visible: !root.model.loaded
            width: parent.width
            indeterminate: true
        }
        Row {
            id: content
            visible: root.model.loaded
            width: parent.width
            spacing: 24
            LinkQr {
                id: qr
                link: root.model.link
                size: 150
            }
            Column {
                width: parent.width - qr.width - parent.spacing
                spacing: 8
                MutedText {
                    width: parent.width
                    text: Texts.hs("Scan with the tablet, or type the link:")
                }
                TextEdit {
                    textFormat: TextEdit.PlainText
                    objectName: "kitchenLink"
                    width: parent.width
                    text: root.model.link
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    font.pixelSize: Theme.titleMedium
                    font.weight: Font.Medium
                    color: Theme.onSurface
                    selectionColor: Theme.primary
                    selectedTextColor: Theme.onPrimary
                }
                Flow {
                    width: parent.width
                    spacing: 8
                    OutlinedButton {
                        objectName: "copyLink"
                        iconName: "content_copy"
                        text: Texts.hs("Copy link")
                        onClicked: root.model.copy(root)
                    }
                    OutlinedButton {
                        objectName: "newLink"
                        iconName: "autorenew"
                        text: Texts.hs("New link")
                        enabled: root.model.canManage
                        onClicked: root.model.renew(root)
                    }
                }
            }
        }
    }
}
