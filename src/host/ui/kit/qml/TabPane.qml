import QtQuick
import QtQuick.Layouts

// A tab's body in a StackLayout, made when its tab is first shown and kept after: a page opens
// with the one tab it shows built, not all of them.
Loader {
    active: false
    readonly property bool shown: StackLayout.isCurrentItem
    onShownChanged: if (shown) active = true
    Component.onCompleted: if (shown) active = true
}
