import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.System

// The end of the error log, to copy and send to support, read again or empty.
HostSection {
    id: root
    property ProblemsModel model: ProblemsModel {}

    title: Texts.hs("Problems log")

    ColumnLayout {
        spacing: 12

        MutedText {
            Layout.fillWidth: true
            text: Texts.hs("Errors the program ran into. If something goes wrong, copy this and send it to {email}.")
        }
        MutedText {
            objectName: "noProblems"
            Layout.fillWidth: true
            visible: root.model.text === ""
            text: Texts.hs("No problems recorded")
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 220
            visible: root.model.text !== ""
            radius: 8
            color: Theme.background
            border.color: Theme.outlineVariant
            ScrollView {
                id: scroller
                anchors.fill: parent
                anchors.margins: 1
                contentWidth: availableWidth
                TextArea {
                    id: log
                    objectName: "problemsText"
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                    textFormat: TextEdit.PlainText
                    text: root.model.text
                    font.family: "monospace"
                    font.pixelSize: 12
                    color: Theme.onSurface
                    background: null
                    padding: 10
                    // The newest entries are at the end.
                    onTextChanged: cursorPosition = length
                }
            }
        }
        Flow {
            Layout.fillWidth: true
            visible: root.model.text !== ""
            spacing: 8
            TextButton {
                objectName: "copy"
                text: Texts.hs("Copy")
                onClicked: root.model.copy(this)
            }
            TextButton {
                objectName: "refresh"
                text: Texts.hs("Refresh")
                onClicked: root.model.refresh()
            }
            TextButton {
                objectName: "clear"
                text: Texts.hs("Clear")
                onClicked: root.model.clear(this)
            }
        }
    }
}
