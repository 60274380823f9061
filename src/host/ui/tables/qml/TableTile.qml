import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// One table in the grid: its label, how long it has waited, what it needs and its bill.
Rectangle {
    id: root
    property string label
    property color tone
    property bool free: false
    property string caption
    property bool timed: false
    property date since
    property string total
    signal tapped()
    activeFocusOnTab: true
    Keys.onReturnPressed: root.tapped()
    Keys.onEnterPressed: root.tapped()
    Keys.onSpacePressed: root.tapped()
    Accessible.role: Accessible.Button
    Accessible.name: root.label

    // Tall enough for the name, two lines of caption and the amount, whatever the tile shows, so
    // equal tiles never push an amount out.
    implicitHeight: column.anchors.margins * 2 + column.spacing * 3 + Math.max(Math.ceil(nameLine.lineSpacing), timer.implicitHeight)
                    + Math.ceil(captionLine.lineSpacing) * 2 + Math.ceil(amountLine.lineSpacing)
    radius: 12
    color: Theme.tint(tone, Theme.card, free ? 0.03 : 0.12)
    border.width: 1.5
    border.color: free ? Qt.alpha(tone, 0.4) : Theme.statusMark(tone)

    FontMetrics {
        id: nameLine
        font.pixelSize: Theme.titleLarge
        font.weight: Font.Bold
    }
    FontMetrics {
        id: captionLine
        font.pixelSize: Theme.bodyMedium
        font.weight: Font.Bold
    }
    FontMetrics {
        id: amountLine
        font.pixelSize: Theme.bodyMedium
        font.weight: Font.DemiBold
    }
    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.label
                elide: Text.ElideRight
                font.pixelSize: Theme.titleLarge
                font.weight: Font.Bold
                color: Theme.onSurface
                PlainToolTip {
                    visible: tap.containsMouse && parent.truncated
                    text: root.label
                }
            }
            WaitTimer {
                id: timer
                visible: root.timed
                since: root.since
            }
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            visible: root.caption !== ""
            text: root.caption
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: Theme.bodyMedium
            font.weight: Font.Bold
            color: Theme.statusText(root.tone)
        }
        Item { Layout.fillHeight: true }
        Label {
            objectName: "tileTotal"
            textFormat: Text.PlainText
            visible: root.total !== ""
            text: root.total
            font.pixelSize: Theme.bodyMedium
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        visible: tap.containsMouse || tap.pressed
        color: Qt.alpha(root.free ? Theme.onSurface : root.tone, tap.pressed ? 0.14 : 0.06)
    }
    FocusRing { control: root }
    MouseArea {
        id: tap
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }
}
