import QtQuick
import Ostrel.Kit
import Ostrel.Social

// The trivia card alone.
HostTabBody {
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
