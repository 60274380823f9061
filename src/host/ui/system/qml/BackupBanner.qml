import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.System

// The strip above every staff page while the backups need attention; no room otherwise.
Rectangle {
    id: root
    property BackupBannerModel model: BackupBannerModel {}
    readonly property color ink: Theme.statusText(Theme.warning)

    visible: model.shown
    implicitHeight: visible ? row.implicitHeight + 16 : 0
    color: Qt.alpha(Theme.warning, 0.12)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 12
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 12
        Icon {
            name: "backup"
            size: 22
            color: root.ink
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Repeater {
                model: root.model.lines
                Label {
                    textFormat: Text.PlainText
                    required property string modelData
                    required property int index
                    Layout.fillWidth: true
                    text: modelData
                    wrapMode: Text.Wrap
                    font.pixelSize: Theme.bodyMedium
                    font.weight: index === 0 ? Font.DemiBold : Font.Normal
                    color: root.ink
                }
            }
        }
        TextButton {
            objectName: "bannerBackUpNow"
            text: Texts.hs("Back up now")
            onClicked: root.model.backUpNow(this)
        }
    }
}
