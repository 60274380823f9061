import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// The main action of a dialog: tinted, not solid. Enter in a one-line field of a HostModal
// presses it when it is the footer's last control and enabled.
Button {
    id: root
    // Enter presses a focused button, as Space does.
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    readonly property bool filled: true
    property bool danger: false
    readonly property color tone: danger ? Theme.error : Theme.primary
    flat: true
    font.pixelSize: Theme.labelLarge
    font.weight: Font.DemiBold
    leftPadding: 16
    rightPadding: 16
    implicitHeight: 40
    // A Material icon name shown before the text.
    property string iconName
    contentItem: Item {
        readonly property real iconPart: root.iconName !== "" ? 26 : 0
        implicitWidth: iconPart + caption.implicitWidth
        implicitHeight: caption.implicitHeight
        Row {
            anchors.centerIn: parent
            spacing: 8
            Icon {
                visible: root.iconName !== ""
                anchors.verticalCenter: parent.verticalCenter
                name: root.iconName
                size: 18
                color: caption.color
            }
            Label {
                id: caption
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.parent.width - parent.parent.iconPart)
                text: root.text
                font: root.font
                color: root.enabled ? root.tone : Theme.disabled
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
        }
    }
    background: Rectangle {
        FocusRing { control: root }
        implicitWidth: 48
        implicitHeight: 40
        radius: 10
        color: !root.enabled ? Theme.faint
             : Theme.tint(root.tone, Theme.tint(root.tone, Theme.card), root.down ? 0.14 : root.hovered || root.visualFocus ? 0.08 : 0)
    }
}
