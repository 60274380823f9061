import QtQuick
import Ostrel.Social

// The Trivia tab during a game's first question, three tables answered.
TriviaTab {
    anchors.fill: parent
}
