import QtQuick
import QtQuick.Controls
import Ostrel.Table

// Joining tables whose names and floors run long.
Item {
    JoinDialog {
        id: dialog
        parent: Overlay.overlay
        candidates: [2, 3, 4, 5, 6, 7].map(n => ({id: n, title: n === 3
            ? "Table " + n + " by the big window overlooking the river and the old bridge"
            : "Table " + n, subtitle: n === 3 ? "Main hall with the long name on the ground floor" : "Main hall"}))
    }
    Component.onCompleted: dialog.open()
}
