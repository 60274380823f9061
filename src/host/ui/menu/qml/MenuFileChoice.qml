import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// The menu files found in the Downloads folder; a choice closes the dialog with its path.
HostModal {
    id: root
    property string folder
    property var files: []

    size: PageLayout.Small
    title: Texts.hs("Import a menu")
    body: ColumnLayout {
        spacing: 8
        MutedText {
            Layout.fillWidth: true
            Layout.margins: 24
            Layout.bottomMargin: 0
            wrapMode: Text.Wrap
            text: Texts.hs("Put the menu file in your Downloads folder, then choose it here.")
        }
        MutedText {
            visible: root.files.length === 0
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            wrapMode: Text.Wrap
            text: Texts.hs("No menu files found in {folder}", {folder: root.folder})
        }
        Repeater {
            model: root.files
            PlainItemDelegate {
                id: fileChoice
                required property var modelData
                required property int index
                objectName: "file" + index
                Layout.fillWidth: true
                leftPadding: 24
                text: modelData.name
                icon.width: 0
                contentItem: Label {
                    textFormat: Text.PlainText
                    text: fileChoice.text
                    font: fileChoice.font
                    color: Theme.onSurface
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: root.reply.accept(modelData.path)
            }
        }
        Item { implicitHeight: 16 }
    }
}
