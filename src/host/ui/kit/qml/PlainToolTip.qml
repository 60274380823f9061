import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A tooltip whose text is drawn as it stands: the style's own, and the attached ToolTip.text,
// would guess rich text from markup. Declared inside the control it explains. Any press, key or
// turn of the wheel closes it, on its control or not, and it stays closed while that control is
// held or a menu or drop-down list is open, so it never covers what the press opened nor stays
// behind when its control scrolls away.
ToolTip {
    id: root
    readonly property bool hushed: PageLayout.popupOpen || (parent !== null && parent.pressed === true)
    delay: 400
    font.pixelSize: Theme.bodySmall
    onHushedChanged: if (hushed) close()
    onAboutToShow: if (hushed) Qt.callLater(close)
    // Also while it waits out its delay, so that it does not open after the press.
    Connections {
        target: PageLayout
        function onPressedOrScrolled() { root.close() }
    }
    contentItem: Text {
        textFormat: Text.PlainText
        text: root.text
        font: root.font
        wrapMode: Text.Wrap
        color: Theme.onInverseSurface
    }
    background: Rectangle {
        color: Theme.inverseSurface
        radius: 8
    }
}
