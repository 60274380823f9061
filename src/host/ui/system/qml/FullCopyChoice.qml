import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// The full copies found in the Downloads folder; a choice closes the dialog with its folder.
HostModal {
    id: root
    property string folder
    property var copies: []

    size: PageLayout.Small
    title: Texts.hs("Put a full copy back")
    body: ColumnLayout {
        spacing: 8
        MutedText {
            Layout.fillWidth: true
            Layout.margins: 24
            Layout.bottomMargin: 0
            text: Texts.hs("Put the full copy folder in your Downloads folder, then choose it here.")
        }
        MutedText {
            objectName: "noCopies"
            visible: root.copies.length === 0
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            text: Texts.hs("No full copies found in {folder}", {folder: root.folder})
        }
        Repeater {
            model: root.copies
            PlainItemDelegate {
                required property var modelData
                required property int index
                objectName: "copy" + index
                Layout.fillWidth: true
                leftPadding: 24
                text: modelData.label
                icon.width: 0
                onClicked: root.reply.accept(modelData.folder)
            }
        }
        Item { implicitHeight: 16 }
    }
}
