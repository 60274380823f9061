import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A rounded label in a status colour: solid with a text colour, else a 14 % tint.
Rectangle {
    id: root
    property string label
    property color tone: Theme.primary
    property color textColor: "transparent"
    property string icon
    property bool dense: false
    readonly property bool solid: textColor.a > 0
    readonly property color foreground: solid ? textColor : Theme.statusText(tone)
    readonly property real sidePadding: dense ? 16 : 20
    readonly property real iconPart: icon !== "" ? 16 + row.spacing : 0
    // Narrower than its text, the pill elides its label instead of overflowing.
    implicitWidth: caption.implicitWidth + iconPart + sidePadding
    implicitHeight: row.implicitHeight + (dense ? 4 : 8)
    radius: 20
    color: solid ? tone : Qt.alpha(tone, 0.14)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon {
            visible: root.icon !== ""
            name: root.icon
            size: 16
            color: root.foreground
        }
        Label {
            id: caption
            textFormat: Text.PlainText
            width: Math.max(0, Math.min(implicitWidth, root.width - root.iconPart - root.sidePadding))
            text: root.label
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: root.dense ? Theme.labelMedium : Theme.labelLarge
            font.weight: Font.DemiBold
            color: root.foreground
        }
    }
}
