import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// One entry of the activity log: time, kind, what happened with its table and details, and who.
Item {
    id: root
    required property string time
    required property string kindIcon
    required property string label
    required property string table
    required property string details
    required property string who
    required property string whoIcon
    implicitHeight: row.implicitHeight + 20

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        y: 10
        spacing: 16

        MutedText {
            Layout.preferredWidth: 44
            Layout.minimumWidth: 44
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 10
            text: root.time
            wrapMode: Text.NoWrap
        }
        TableAvatar {
            Layout.alignment: Qt.AlignTop
            icon: root.kindIcon
            size: 18
        }
        ColumnLayout {
            // Takes the room the other columns leave: a long details line asks for none of theirs.
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: root.table === ""
                    text: root.label
                    font.pixelSize: Theme.bodyLarge
                    font.weight: Font.Medium
                    color: Theme.onSurface
                    elide: Text.ElideRight
                }
                StatusPill {
                    visible: root.table !== ""
                    label: Texts.hs("Table {table}", {table: root.table})
                    tone: Theme.primary
                    dense: true
                }
                Item {
                    visible: root.table !== ""
                    Layout.fillWidth: true
                }
            }
            MutedText {
                visible: root.details !== ""
                Layout.fillWidth: true
                text: root.details
            }
        }
        RowLayout {
            objectName: "who"
            Layout.maximumWidth: 200
            Layout.minimumWidth: Math.min(implicitWidth, 200)
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 8
            spacing: 6
            Icon {
                name: root.whoIcon
                size: 18
                color: Theme.muted
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                Layout.maximumWidth: 170
                text: root.who
                color: Theme.onSurface
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
