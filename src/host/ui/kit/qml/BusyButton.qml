import QtQuick
import Ostrel.Kit

// The main button of a panel whose action may take a while: disabled while the action runs, so
// a double click starts it once. `busyAction` may return a promise; its failure is shown by guard.
FilledButton {
    id: root
    property var busyAction
    readonly property bool busy: state.busy
    enabled: !busy
    onClicked: state.run(root.busyAction)

    BusyState {
        id: state
    }
}
