import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Order

// Staff add dishes to a table's order: the menu on the left, the draft on the right.
HostModal {
    id: root
    property StaffOrderModel model
    readonly property bool loaded: model !== null && model.loaded

    size: PageLayout.Large
    title: Texts.hs("Add to table")

    property TextButton cancelButton: TextButton {
        text: Texts.hs("Cancel")
        onClicked: root.reply.reject()
    }
    property FilledButton sendButton: FilledButton {
        objectName: "send"
        text: Texts.hs("Send to kitchen")
        iconName: "send"
        enabled: root.model !== null && root.model.canSend && !root.model.busy.busy
        onClicked: root.model.send(root.contentItem)
    }
    footerItems: loaded ? [cancelButton, sendButton] : []

    Connections {
        target: root.model
        function onSent() { root.reply.accept(true) }
    }

    body: Item {
        Column {
            visible: !root.loaded
            anchors.centerIn: parent
            spacing: 16
            BusyIndicator {
                visible: root.model === null || root.model.error === ""
                anchors.horizontalCenter: parent.horizontalCenter
                running: visible
            }
            MutedText {
                visible: root.model !== null && root.model.error !== ""
                text: root.model ? root.model.error : ""
            }
        }
        RowLayout {
            visible: root.loaded
            anchors.fill: parent
            spacing: 0
            StaffMenuView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                order: root.model
                context: root.contentItem
            }
            Rectangle {
                Layout.fillHeight: true
                implicitWidth: 1
                color: Theme.outlineVariant
            }
            DraftPanel {
                Layout.preferredWidth: 380
                Layout.fillHeight: true
                order: root.model
            }
        }
    }
}
