import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Ostrel.Kit

// A drop-down whose choice and entries are drawn as they stand (the style's entries guess rich
// text) and whose list opens on the theme's card, in light and dark alike. The list stays inside
// the window, as wide as its widest entry up to the window, and marks the chosen entry with a
// check and the keys' entry with a tint.
ComboBox {
    id: root
    // For a list that changes while it is open (tables with guests): an entry takes a press only
    // once it has stood still (StillArea), known by its value.
    property bool stillEntries: false
    // The style measures the widest choice only for its own text input, not for a label.
    property bool fitsWidestChoice: false
    readonly property real widestChoiceWidth: fitsWidestChoice ? widestText() : 0
    function widestText() {
        let widest = 0
        for (let i = 0; root.model !== undefined && i < count; ++i)
            widest = Math.max(widest, choiceMetrics.advanceWidth(textAt(i)))
        return Math.ceil(widest)
    }
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            (fitsWidestChoice ? widestChoiceWidth + contentItem.leftPadding + contentItem.rightPadding
                                              : implicitContentWidth) + leftPadding + rightPadding)
    font.pixelSize: Theme.bodyLarge
    FontMetrics {
        id: choiceMetrics
        font.pixelSize: root.font.pixelSize
        font.family: root.font.family
        font.weight: Font.DemiBold
    }
    contentItem: Label {
        leftPadding: root.mirrored ? 0 : 12
        rightPadding: root.mirrored ? 12 : 0
        textFormat: Text.PlainText
        text: root.displayText
        font: root.font
        color: root.enabled ? Theme.onSurface : Theme.disabled
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    // The theme's outlined field, as the kit's other pickers draw it, in place of the style's,
    // whose ripple strays from the control; a flat one stands in a frame of its own.
    topInset: 0
    bottomInset: 0
    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 48
        radius: 4
        color: root.hovered && root.enabled && !root.flat ? Theme.tint(Theme.onSurface, "transparent", 0.04) : "transparent"
        border.width: root.flat ? 0 : root.popup.visible ? 2 : 1
        border.color: !root.enabled ? Theme.disabled : root.popup.visible ? Theme.primary : Theme.outline
        FocusRing { control: root }
    }
    delegate: PlainItemDelegate {
        id: entry
        readonly property bool chosen: root.currentIndex === index
        width: ListView.view.width
        rightPadding: 16 + markSize
        text: root.textRole ? (Array.isArray(root.model) ? modelData[root.textRole] : model[root.textRole]) : modelData
        font.weight: chosen ? Font.DemiBold : Font.Normal
        highlighted: root.highlightedIndex === index
        hoverEnabled: root.hoverEnabled
        readonly property real markSize: 20
        Loader {
            active: root.stillEntries
            anchors.fill: parent
            sourceComponent: StillArea {
                key: root.valueRole ? String(Array.isArray(root.model) ? modelData[root.valueRole] : model[root.valueRole])
                                    : entry.text
                radius: 0
            }
        }
        Icon {
            visible: entry.chosen
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "check"
            size: entry.markSize
            color: Theme.primary
        }
    }
    popup: Popup {
        objectName: "list"
        // A pop-up takes the style's colours from its window, not from the screen it opens over.
        Material.theme: Theme.dark ? Material.Dark : Material.Light
        Material.accent: Theme.primary
        Material.primary: Theme.primary
        y: root.height
        width: Math.min(root.Window.width - 2 * margins, Math.max(root.width, entriesWidth))
        height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, root.Window.height - 2 * margins)
        // Measured as the list opens: entries may change while it is closed.
        property real entriesWidth: 0
        onAboutToShow: {
            entriesWidth = root.widestText() + 16 + 16 + 20 + 12
            PageLayout.popupOpened(this)
        }
        onClosed: PageLayout.popupClosed(this)
        margins: PageLayout.popupMargin
        padding: 0
        topPadding: 6
        bottomPadding: 6
        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: root.delegateModel
            currentIndex: root.highlightedIndex
            highlightMoveDuration: 0
            ScrollIndicator.vertical: ScrollIndicator {}
        }
        background: Rectangle {
            color: Theme.card
            radius: 12
            border.color: Theme.outlineVariant
        }
    }
}
