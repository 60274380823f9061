import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Social

// How many questions, how long each, and an optional prize; then the game starts on every phone.
HostModal {
    id: root
    title: Texts.hs("Start trivia")

    StartTriviaModel {
        id: game
        onStarted: DialogChecks.popIfCurrent(root, true)
    }

    body: ColumnLayout {
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 24
            Layout.bottomMargin: 16
            spacing: 8
            Label {
                textFormat: Text.PlainText
                text: Texts.hs("Number of questions")
                font.pixelSize: Theme.bodySmall
                color: Theme.muted
            }
            Segments {
                objectName: "questionCount"
                current: game.count
                segments: [5, 10, 15, 20].map(n => ({value: n, text: String(n)}))
                onChosen: value => game.count = value
            }
            Label {
                textFormat: Text.PlainText
                Layout.topMargin: 8
                text: Texts.hs("Seconds per question")
                font.pixelSize: Theme.bodySmall
                color: Theme.muted
            }
            Segments {
                objectName: "questionSeconds"
                current: game.seconds
                segments: [15, 20, 30].map(n => ({value: n, text: Texts.hs("{n} seconds", {n: n})}))
                onChosen: value => game.seconds = value
            }
            MutedText {
                Layout.fillWidth: true
                Layout.topMargin: 8
                small: true
                text: Texts.hs("Prize (optional)")
            }
            TextField {
                id: prize
                objectName: "prize"
                Layout.fillWidth: true
                maximumLength: 60
                text: game.prize
                onTextEdited: game.prize = text
            }
            MutedText {
                Layout.fillWidth: true
                small: true
                text: Texts.hs("e.g. A free dessert for the winning table")
            }
            MutedText {
                objectName: "prizeCounter"
                Layout.alignment: Qt.AlignRight
                small: true
                text: prize.length + "/" + prize.maximumLength
            }
        }
    }
    footerItems: [
        TextButton {
            text: Texts.hs("Cancel")
            onClicked: root.close()
        },
        FilledButton {
            objectName: "startGame"
            iconName: "play_arrow"
            text: Texts.hs("Start")
            enabled: !game.busy
            onClicked: game.start()
        }
    ]
}
