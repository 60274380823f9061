import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// One guest's share under "Each pays own": a check when paid, else a radio for choosing it.
AbstractButton {
    id: root
    property var share: ({})
    signal chosen()
    readonly property bool paid: share.paid === true
    readonly property color paidGreen: Theme.statusText(Theme.success)

    enabled: !paid
    padding: 12
    onClicked: chosen()
    contentItem: RowLayout {
        spacing: 12
        Icon {
            name: root.paid ? "check_circle" : root.share.chosen ? "radio_button_checked" : "radio_button_unchecked"
            size: 22
            color: root.paid ? root.paidGreen : root.share.chosen ? Theme.primary : Theme.muted
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.share.label || ""
            elide: Text.ElideRight
            font.pixelSize: Theme.bodyLarge
            color: Theme.onSurface
        }
        Label {
            textFormat: Text.PlainText
            text: root.share.owesText || ""
            font.pixelSize: Theme.bodyLarge
            font.weight: Font.DemiBold
            color: root.paid ? root.paidGreen : Theme.onSurface
        }
    }
    background: Rectangle {
        radius: 10
        color: root.share.chosen ? Theme.tint(Theme.primary, Theme.card) : Theme.card
        border.color: root.share.chosen ? Theme.primary : Theme.edge
        border.width: 1
    }
}
