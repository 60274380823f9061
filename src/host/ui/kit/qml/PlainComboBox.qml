import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A drop-down whose choice and entries are drawn as they stand (the style's entries guess rich
// text) and whose list opens on the theme's card, in light and dark alike.
ComboBox {
    id: root
    // The style measures the widest choice only for its own text input, not for a label.
    property bool fitsWidestChoice: false
    readonly property real widestChoiceWidth: {
        let widest = 0
        for (let i = 0; fitsWidestChoice && root.model !== undefined && i < count; ++i)
            widest = Math.max(widest, choiceMetrics.advanceWidth(textAt(i)))
        return Math.ceil(widest)
    }
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            (fitsWidestChoice ? widestChoiceWidth + contentItem.leftPadding + contentItem.rightPadding
                                              : implicitContentWidth) + leftPadding + rightPadding)
    font.pixelSize: Theme.bodyLarge
    FontMetrics {
        id: choiceMetrics
        font: root.font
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
    delegate: PlainItemDelegate {
        width: ListView.view.width
        text: root.textRole ? (Array.isArray(root.model) ? modelData[root.textRole] : model[root.textRole]) : modelData
        font.weight: root.currentIndex === index ? Font.DemiBold : Font.Normal
        highlighted: root.highlightedIndex === index
        hoverEnabled: root.hoverEnabled
    }
    popup: Popup {
        objectName: "list"
        y: root.height
        width: root.width
        height: Math.min(contentItem.implicitHeight + topPadding + bottomPadding, root.Window.height - topMargin - bottomMargin)
        topMargin: 12
        bottomMargin: 12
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
