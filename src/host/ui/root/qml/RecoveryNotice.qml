import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Host

// Shows its child; once per opened core it first tells staff that data was put back, over
// whatever the child shows.
Item {
    id: root
    property Component child
    property var notices: []

    Loader {
        anchors.fill: parent
        sourceComponent: root.child
    }

    Component.onCompleted: {
        notices = Host.takeRecoveryNotice()
        if (notices.length > 0)
            Qt.callLater(root.showNext)
    }

    function showNext() {
        if (notices.length === 0) {
            Host.clearRecoveryNote()
            return
        }
        dialog.title = notices[0].title
        dialog.body = notices[0].body
        notices = notices.slice(1)
        dialog.open()
    }

    Dialog {
        id: dialog
        property string body
        modal: true
        anchors.centerIn: parent
        closePolicy: Popup.NoAutoClose
        background: Rectangle { color: Theme.card; radius: 16 }
        header: ColumnLayout {
            spacing: 12
            Icon {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 24
                name: "restore"
                size: 28
                color: Theme.primary
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                text: dialog.title
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: Theme.titleLarge
                font.weight: Font.DemiBold
                color: Theme.onSurface
            }
        }
        contentItem: Item {
            implicitWidth: 460
            implicitHeight: bodyText.implicitHeight
            Label {
                id: bodyText
                textFormat: Text.PlainText
                width: 460
                text: dialog.body
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodyMedium
                color: Theme.onSurface
            }
        }
        footer: RowLayout {
            Item { Layout.fillWidth: true }
            FilledButton {
                Layout.rightMargin: 24
                Layout.bottomMargin: 16
                text: Texts.hs("OK")
                onClicked: dialog.close()
            }
        }
        onClosed: Qt.callLater(root.showNext)
    }
}
