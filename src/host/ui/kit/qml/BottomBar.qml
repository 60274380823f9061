import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// A short message at the bottom of the window: an icon, the text and an optional action. A popup
// of its own with the highest z, so it stands above every dialog and its dimmed overlay, and is
// shown while `visible` is bound true.
Popup {
    id: root
    property string icon
    property string text
    property bool error: false
    property int iconSize: 20
    property int textSize: Theme.bodyMedium
    property int textWeight: Font.Normal
    // A fixed width, or 0 to fit the content.
    property real fixedWidth: 0
    // Offered only while no dialog dims the window: what it leads to lies under that dialog.
    property string actionText
    readonly property bool actionShown: actionText !== "" && !dialog.dims
    // Bars shown at once stack, the lower order at the bottom, so none covers another.
    property int stackOrder: 0
    signal actionClicked()

    parent: Overlay.overlay
    modal: false
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    z: 1000
    enter: null
    exit: null
    // The bars shown at once form one stack, the lower order at the bottom. With a dialog open
    // the stack keeps its place when that is clear of the dialog, else stands just below or above
    // it, so it covers none of its fields; only when the dialog fills the window does it go over
    // the dialog's body, above the footer and no wider than the dialog. Bound to the overlay's
    // children, so bars already shown move when a dialog opens or another bar comes.
    readonly property var dialog: openDialog(parent ? parent.children : [])
    readonly property var stack: stackOf(parent ? parent.children : [])
    // Whether a stack of bars of one or two lines fits there; not their heights, which follow
    // their widths.
    readonly property real stackRoom: stack.count * 72 + (stack.count - 1) * 8
    readonly property real windowHeight: parent ? parent.height : 0
    readonly property bool fitsBelow: dialog.height > 0 && dialog.y + dialog.height + 8 + stackRoom <= windowHeight
    readonly property bool fitsAbove: dialog.height > 0 && dialog.y - 8 - stackRoom >= 0
    readonly property bool overDialog: dialog.height > 0 && !fitsBelow && !fitsAbove
    readonly property real room: overDialog ? dialog.width - 32 : parent ? parent.width - 48 : 0
    // The stack's bottom at the window's foot, and whether the whole stack there is clear of the dialog.
    readonly property real foot: windowHeight - 24
    readonly property bool clear: dialog.height <= 0 || foot - stack.below - height - stack.above >= dialog.y + dialog.height + 8
    width: fixedWidth > 0 ? Math.min(fixedWidth, room) : Math.min(room, Math.max(344, row.implicitWidth + leftPadding + rightPadding))
    x: parent ? Math.round((parent.width - width) / 2) : 0
    y: clear ? foot - stack.below - height
       : fitsBelow ? dialog.y + dialog.height + 8 + stack.above
       : fitsAbove ? dialog.y - 8 - stack.below - height
       : Math.min(foot, dialog.footer - 8) - stack.below - height
    padding: 14
    leftPadding: 16

    // The topmost modal dialog in the overlay: the pop-up just above a dimmed layer (the only
    // items of the overlay that are no controls). Its frame, and its footer's top (the modal
    // frame's footer, else the frame's bottom); no height when none is open.
    function openDialog(shown) {
        let found = {x: 0, y: 0, width: 0, height: 0, footer: 0, dims: false}
        // The bar's own frame is skipped unread: its size follows the dialog found.
        const own = background.parent
        for (let i = 1; i < shown.length; ++i) {
            const under = shown[i - 1], frame = shown[i]
            // Each frame's visibility is read: a dim is stacked under its dialog without a change
            // of the overlay's children, while the dialog shows.
            if (!under || !frame || frame === own || !frame.visible || !under.visible)
                continue
            if (under.padding !== undefined || frame.padding === undefined)
                continue
            // The overlay's own children: their place is already in its coordinates.
            const footer = footerOf(frame)
            found = {x: frame.x, y: frame.y, width: frame.width, height: frame.height, dims: true,
                     footer: frame.y + (footer ? footer.mapToItem(frame, 0, 0).y : frame.height)}
        }
        return found
    }
    // The bars shown with this one, told by their frames' backgrounds: how many (this one too),
    // and the room those of a lower order take under it and those of a higher order above it.
    function stackOf(shown) {
        let found = {count: 1, below: 0, above: 0}
        for (let i = 0; i < shown.length; ++i) {
            const frame = shown[i]
            if (!frame || !frame.visible || frame === background.parent)
                continue
            const parts = frame.children
            for (let j = 0; j < parts.length; ++j) {
                const part = parts[j]
                if (!part || part.objectName !== "bottomBarBackground")
                    continue
                found.count += 1
                if (part.order < root.stackOrder)
                    found.below += frame.height + 8
                else
                    found.above += frame.height + 8
            }
        }
        return found
    }
    function footerOf(frame) {
        const parts = frame.children
        for (let j = 0; j < parts.length; ++j) {
            const rows = parts[j] ? parts[j].children : []
            for (let k = 0; k < rows.length; ++k) {
                if (rows[k] && rows[k].objectName === "modalFooter" && rows[k].visible)
                    return rows[k]
            }
        }
        return null
    }

    background: Rectangle {
        objectName: "bottomBarBackground"
        readonly property int order: root.stackOrder
        radius: 10
        color: root.error ? Theme.error : Theme.inverseSurface
    }
    contentItem: RowLayout {
        id: row
        spacing: 12
        Icon {
            visible: root.icon !== ""
            name: root.icon
            size: root.iconSize
            color: root.error ? Theme.onError : Theme.onInverseSurface
        }
        Label {
            objectName: "bottomBarText"
            Layout.fillWidth: true
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: root.textSize
            font.weight: root.textWeight
            color: root.error ? Theme.onError : Theme.onInverseSurface
        }
        PlainButton {
            id: action
            objectName: "bottomBarAction"
            visible: root.actionShown
            flat: true
            text: root.actionText
            contentItem: Label {
                textFormat: Text.PlainText
                text: action.text
                font.pixelSize: Theme.labelLarge
                font.weight: Font.Bold
                color: Theme.inversePrimary
            }
            onClicked: root.actionClicked()
        }
    }
}
