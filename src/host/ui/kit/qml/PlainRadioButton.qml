import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material.impl
import Ostrel.Kit

// A radio button whose text is drawn as it stands, in the theme's colours.
RadioButton {
    id: root
    font.pixelSize: Theme.bodyMedium
    // The style's mark without its ripple, which strays from the control.
    indicator: RadioIndicator {
        x: root.text ? (root.mirrored ? root.width - width - root.rightPadding : root.leftPadding) : root.leftPadding + (root.availableWidth - width) / 2
        y: root.topPadding + (root.availableHeight - height) / 2
        control: root
        FocusRing {
            anchors.margins: -5
            radius: 6
            control: root
        }
    }
    contentItem: Label {
        leftPadding: root.indicator && !root.mirrored ? root.indicator.width + root.spacing : 0
        rightPadding: root.indicator && root.mirrored ? root.indicator.width + root.spacing : 0
        textFormat: Text.PlainText
        text: root.text
        font: root.font
        color: root.enabled ? Theme.onSurface : Theme.disabled
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
