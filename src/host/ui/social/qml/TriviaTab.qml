import QtQuick
import Ostrel.Kit
import Ostrel.Social

// The trivia card under what the tab is for.
HostTabBody {
    description: Texts.hs("Start a game for all tables and follow the scores.")
    scroll: true
    body: Item {
        implicitHeight: section.implicitHeight + 32
        TriviaSection {
            id: section
            y: 16
            width: Math.min(parent.width, 720)
        }
    }
}
