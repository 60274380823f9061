import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// Three joined segments: cash, card and QR.
Row {
    id: root
    property string method: "cash"
    signal chosen(string method)
    spacing: -1

    Repeater {
        model: [
            { method: "cash", label: Texts.hs("Cash"), icon: "payments" },
            { method: "card", label: Texts.hs("Card"), icon: "credit_card" },
            { method: "qr", label: Texts.hs("QR"), icon: "qr_code_2" }
        ]
        AbstractButton {
            id: segment
            required property var modelData
            readonly property bool selected: root.method === modelData.method
            objectName: "method-" + modelData.method
            leftPadding: 14
            rightPadding: 14
            topPadding: 8
            bottomPadding: 8
            onClicked: if (!selected) root.chosen(modelData.method)
            contentItem: Row {
                spacing: 6
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: segment.modelData.icon
                    size: 18
                    color: caption.color
                }
                Label {
                    id: caption
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: segment.modelData.label
                    font.pixelSize: Theme.bodyMedium
                    font.weight: Font.Medium
                    color: segment.selected ? Theme.primary : Theme.onSurface
                }
            }
            background: Rectangle {
                FocusRing { control: segment }
                radius: 10
                color: segment.selected ? Theme.tint(Theme.primary, Theme.card) : Theme.card
                border.color: segment.selected ? Theme.primary : Theme.edge
                border.width: 1
            }
        }
    }
}
