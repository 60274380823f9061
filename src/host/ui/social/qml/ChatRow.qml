import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// One table's thread with the staff: who, the newest message, its age and the unseen count.
ItemDelegate {
    id: root
    required property var key
    required property string label
    required property string title
    required property string preview
    required property string ago
    required property int unseen
    readonly property bool narrow: width < 480
    readonly property bool hasUnseen: unseen > 0
    signal openAsked()

    padding: 0
    topPadding: 10
    bottomPadding: 10
    onClicked: openAsked()

    contentItem: RowLayout {
        spacing: 16
        TableAvatar {
            Layout.alignment: Qt.AlignTop
            size: 20
            label: root.label
            tone: root.hasUnseen ? Theme.primary : Theme.muted
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "title"
                Layout.fillWidth: true
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodyLarge
                font.weight: root.hasUnseen ? Font.Bold : Font.Normal
                color: Theme.onSurface
            }
            MutedText {
                objectName: "preview"
                Layout.fillWidth: true
                text: root.preview
                textFormat: Text.PlainText
                wrapMode: Text.NoWrap
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            MutedText {
                visible: root.narrow
                small: true
                text: root.ago
            }
        }
        MutedText {
            visible: !root.narrow
            small: true
            text: root.ago
        }
        Rectangle {
            objectName: "unseen"
            visible: root.hasUnseen
            Layout.leftMargin: root.narrow ? 0 : -8
            implicitWidth: Math.max(implicitHeight, count.implicitWidth + 12)
            implicitHeight: 22
            radius: 11
            color: Theme.error
            Label {
                id: count
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: root.unseen
                color: Theme.onError
                font.pixelSize: Theme.labelSmall
                font.weight: Font.DemiBold
            }
        }
    }
}
