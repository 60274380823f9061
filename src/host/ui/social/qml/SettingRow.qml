import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Social

// One guest switch of the settings tab: its title, what it does and its value.
Item {
    id: root
    property SocialPageModel model
    property string field
    property string title
    property string subtitle
    property string note

    implicitHeight: row.implicitHeight + 20

    RowLayout {
        id: row
        y: 10
        width: root.width
        spacing: 16
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.title
                wrapMode: Text.Wrap
                font.pixelSize: Theme.bodyLarge
                color: Theme.onSurface
            }
            MutedText {
                Layout.fillWidth: true
                text: root.subtitle
            }
            MutedText {
                visible: root.note !== ""
                Layout.fillWidth: true
                text: root.note
            }
        }
        SwitchField {
            objectName: root.field
            value: root.model.switches[root.field] === true
            editable: root.model.canManage
            onToggledTo: on => root.model.turn(root, root.field, on)
        }
    }
}
