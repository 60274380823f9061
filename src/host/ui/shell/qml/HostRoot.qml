import QtQuick
import Ostrel.Kit
import Ostrel.Host

// The root of the staff UI: the host's start, the set-up check, the start-up notice and the
// lock gate, all rebuilt in a new staff language when it changes.
LanguageRoot {
    content: Component { RootStage {} }
    Component.onCompleted: Host.start()
}
