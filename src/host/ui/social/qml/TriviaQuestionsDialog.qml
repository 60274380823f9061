import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Social

// The stored trivia questions: add, edit and delete, each saving the whole list.
HostModal {
    id: root
    title: Texts.hs("Trivia questions")
    size: PageLayout.Medium

    TriviaModel { id: trivia }

    body: Item {
        ListView {
            id: list
            objectName: "questionList"
            anchors.fill: parent
            clip: true
            topMargin: 8
            bottomMargin: 8
            model: trivia.questions
            delegate: ItemDelegate {
                id: row
                required property var modelData
                required property int index
                objectName: "question-" + index
                width: ListView.view.width
                leftPadding: 24
                rightPadding: 12
                onClicked: trivia.editQuestion(root.contentItem, index)
                contentItem: RowLayout {
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.title
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: Theme.bodyLarge
                            color: Theme.onSurface
                        }
                        MutedText {
                            Layout.fillWidth: true
                            text: row.modelData.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            wrapMode: Text.NoWrap
                        }
                    }
                    KitIconButton {
                        objectName: "deleteQuestion"
                        iconName: "delete"
                        tip: Texts.hs("Delete")
                        onClicked: trivia.deleteQuestion(root.contentItem, row.index)
                    }
                }
            }
        }
        MutedText {
            objectName: "noQuestions"
            visible: list.count === 0
            anchors.centerIn: parent
            text: Texts.hs("No questions yet")
        }
    }
    footerItems: [
        TextButton {
            objectName: "addQuestion"
            text: Texts.hs("Add question")
            onClicked: trivia.editQuestion(root.contentItem, -1)
        },
        FilledButton {
            objectName: "closeQuestions"
            text: Texts.hs("Close")
            onClicked: root.close()
        }
    ]
}
