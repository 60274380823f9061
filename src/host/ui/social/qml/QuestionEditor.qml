import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Social

// One trivia question in one language: the question, up to four answers and the right one.
HostModal {
    id: root
    property alias question: draft.question
    property alias language: draft.language
    property int right: draft.right

    title: draft.isNew ? Texts.hs("New question") : Texts.hs("Edit question")

    QuestionEditorModel { id: draft }

    body: ColumnLayout {
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 24
            Layout.bottomMargin: 16
            spacing: 8
            // Above the field, so a filled field still says what it is.
            MutedText {
                Layout.fillWidth: true
                small: true
                text: Texts.hs("Question")
            }
            ScrollView {
                id: questionBox
                objectName: "questionBox"
                Layout.fillWidth: true
                contentWidth: availableWidth
                // Two lines at most; a longer question scrolls inside.
                Layout.maximumHeight: text.topPadding + text.bottomPadding + 2 * questionLine.lineSpacing
                TextArea {
                    id: text
                    textFormat: TextEdit.PlainText
                    objectName: "questionText"
                    wrapMode: TextEdit.Wrap
                    text: draft.text
                    focus: true
                    // Tab goes on to the first answer's text, not to its circle.
                    KeyNavigation.tab: answers.count > 0 ? answers.itemAt(0).field : null
                    onTextChanged: if (length > 150) remove(150, length)
                }
            }
            FontMetrics {
                id: questionLine
                font: text.font
            }
            MutedText {
                Layout.alignment: Qt.AlignRight
                small: true
                text: text.length + "/150"
            }
            Repeater {
                id: answers
                model: 4
                RowLayout {
                    id: answerRow
                    required property int index
                    readonly property string answer: field.text
                    readonly property alias field: field
                    readonly property alias mark: mark
                    // The question's field, named here where a text field's own text would hide it.
                    readonly property Item question: text
                    Layout.fillWidth: true
                    spacing: 8
                    ToolButton {
                        id: mark
                        objectName: "right-" + (index + 1)
                        Layout.alignment: Qt.AlignBottom
                        implicitWidth: 40
                        implicitHeight: 40
                        onClicked: root.right = answerRow.index
                        // Each answer's text comes before its circle for the keys.
                        KeyNavigation.tab: answerRow.index + 1 < answers.count ? answers.itemAt(answerRow.index + 1).field : null
                        KeyNavigation.backtab: field
                        background: Rectangle {
                            radius: 20
                            color: mark.hovered ? Theme.tint(Theme.primary, "transparent", 0.08) : "transparent"
                            FocusRing { control: mark }
                        }
                        PlainToolTip {
                            visible: mark.hovered
                            text: Texts.hs("Right answer")
                        }
                        contentItem: Icon {
                            name: root.right === answerRow.index ? "check_circle" : "radio_button_unchecked"
                            size: 22
                            color: root.right === answerRow.index ? Theme.primary : Theme.muted
                        }
                    }
                    // Labelled above, so a filled answer still says which it is.
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        MutedText {
                            Layout.fillWidth: true
                            small: true
                            text: Texts.hs("Answer {n}", {n: answerRow.index + 1})
                        }
                        TextField {
                            id: field
                            objectName: "answer-" + (answerRow.index + 1)
                            Layout.fillWidth: true
                            maximumLength: 60
                            text: draft.answers[answerRow.index]
                            KeyNavigation.tab: mark
                            KeyNavigation.backtab: answerRow.index > 0 ? answers.itemAt(answerRow.index - 1).mark : answerRow.question
                        }
                    }
                }
            }
            MutedText {
                Layout.fillWidth: true
                text: Texts.hs("Tap the circle next to the right answer.")
            }
        }
    }
    // The question takes the keys at once, so nothing typed is lost.
    onOpened: text.forceActiveFocus()

    footerItems: [
        TextButton {
            text: Texts.hs("Cancel")
            onClicked: root.close()
        },
        FilledButton {
            objectName: "saveQuestion"
            text: Texts.hs("Save")
            onClicked: {
                const list = []
                for (let i = 0; i < 4; ++i)
                    list.push(answers.itemAt(i).answer)
                const saved = draft.save(text.text, list, root.right)
                if (saved !== "")
                    DialogChecks.popIfCurrent(root, saved)
            }
        }
    ]
}
