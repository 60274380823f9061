import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Social

// Starts a trivia game and edits its questions; during a game, follows it and steers it.
HostSection {
    id: root
    objectName: "triviaSection"
    readonly property TriviaModel trivia: TriviaModel {}
    readonly property string phase: trivia.phase

    title: Texts.hs("Trivia")
    subtitle: trivia.hasGame ? "" : Texts.hs("Tables play against each other on their phones. Right and fast answers score most.")

    Flow {
        visible: !root.trivia.hasGame
        spacing: 8
        FilledButton {
            objectName: "startTrivia"
            iconName: "help_outline"
            text: Texts.hs("Start trivia")
            enabled: root.trivia.questions.length > 0
            onClicked: root.trivia.openStart(root)
        }
        TextButton {
            objectName: "triviaQuestions"
            text: root.trivia.questionsLabel
            onClicked: root.trivia.openQuestions(root)
        }
    }
    ColumnLayout {
        visible: root.trivia.hasGame
        spacing: 8
        Label {
            textFormat: Text.PlainText
            objectName: "triviaHeadline"
            Layout.fillWidth: true
            text: root.trivia.headline
            font.pixelSize: Theme.titleMedium
            font.weight: Font.DemiBold
            color: Theme.primary
        }
        Label {
            objectName: "triviaQuestion"
            visible: root.phase !== "finished"
            Layout.fillWidth: true
            text: root.trivia.question
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: Theme.bodyLarge
            color: Theme.onSurface
        }
        MutedText {
            objectName: "triviaAnswer"
            visible: root.phase !== "finished"
            Layout.fillWidth: true
            text: root.trivia.answer
            textFormat: Text.PlainText
        }
        MutedText {
            objectName: "triviaAnswered"
            visible: root.phase === "question"
            Layout.fillWidth: true
            text: root.trivia.answered
        }
        // The game's steering comes before the scores, so however many tables score it stays in view.
        // Its buttons change in place with the phase: a press acts only on the one that stood still.
        Flow {
            Layout.fillWidth: true
            Layout.topMargin: 4
            Layout.bottomMargin: 4
            spacing: 8
            FilledButton {
                objectName: "showAnswer"
                visible: root.phase === "question"
                text: Texts.hs("Show the answer")
                onClicked: root.trivia.reveal()
                StillArea { key: "showAnswer"; shows: root.phase; radius: height / 2 }
            }
            FilledButton {
                objectName: "nextQuestion"
                visible: root.phase === "reveal"
                text: Texts.hs("Next question")
                onClicked: root.trivia.next()
                StillArea { key: "nextQuestion"; shows: root.phase; radius: height / 2 }
            }
            TextButton {
                objectName: "stopGame"
                text: root.phase === "finished" ? Texts.hs("Close the game") : Texts.hs("Stop the game")
                onClicked: root.trivia.stop(root)
                StillArea { key: "stopGame"; shows: root.phase; radius: height / 2 }
            }
        }
        MutedText {
            objectName: "noScores"
            visible: root.trivia.scores.length === 0
            Layout.topMargin: 8
            text: Texts.hs("No scores yet")
        }
        Repeater {
            objectName: "triviaScores"
            model: root.trivia.scores
            RowLayout {
                required property var modelData
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 12
                TableAvatar {
                    label: String(modelData.place)
                    size: 32
                }
                Label {
                    Layout.fillWidth: true
                    text: modelData.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: Theme.bodyLarge
                    color: Theme.onSurface
                }
                Label {
                    textFormat: Text.PlainText
                    text: modelData.points
                    font.pixelSize: Theme.bodyMedium
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                }
            }
        }
    }
}
