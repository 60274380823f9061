import QtQuick
import Ostrel.Kit
import Ostrel.Orders

// Stops and resumes guest ordering for the whole restaurant; hidden while the settings load.
StepButton {
    id: root
    visible: pause.loaded
    danger: pause.paused
    outlined: !pause.paused
    iconName: pause.paused ? "play_arrow" : "pause"
    text: pause.paused ? Texts.hs("Ordering paused — tap to resume") : Texts.hs("Pause ordering")
    enabled: !pause.working.busy
    onClicked: pause.toggle(root)

    PauseOrdering {
        id: pause
    }
}
