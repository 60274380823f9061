import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Reports

// A ring of slices with the total in its middle and a legend: beside the ring from 460 px,
// under it below.
Item {
    id: root
    // {label, role, share, amount, value}; the role names the theme colour.
    property var slices: []
    property string centreLabel
    property string total
    readonly property bool wide: width >= 460
    readonly property real ring: 168
    implicitHeight: wide ? Math.max(ring, legend.implicitHeight) : ring + 16 + legend.implicitHeight

    function roleColor(role) {
        return role === "primary" ? Theme.primary : role === "tertiary" ? Theme.tertiary
             : role === "secondary" ? Theme.secondary : Theme.outline
    }

    Item {
        id: ringBox
        x: root.wide ? 0 : (root.width - root.ring) / 2
        y: root.wide ? (root.implicitHeight - root.ring) / 2 : 0
        width: root.ring
        height: root.ring
        DonutRing {
            anchors.fill: parent
            values: root.slices.map(slice => slice.value)
            colors: root.slices.map(slice => root.roleColor(slice.role))
        }
        Column {
            anchors.fill: parent
            anchors.margins: 34
            Item {
                width: parent.width
                height: (parent.height - centre.height - sum.height) / 2
            }
            Label {
                id: centre
                textFormat: Text.PlainText
                width: parent.width
                text: root.centreLabel
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.bodyMedium
                font.weight: Font.Medium
                color: Theme.muted
            }
            Label {
                id: sum
                textFormat: Text.PlainText
                width: parent.width
                height: Theme.titleLarge * 1.4
                text: root.total
                horizontalAlignment: Text.AlignHCenter
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 9
                font.pixelSize: Theme.titleLarge
                font.weight: Font.Bold
                color: Theme.onSurface
            }
        }
    }

    Column {
        id: legend
        x: root.wide ? root.ring + 32 : 0
        y: root.wide ? (root.implicitHeight - implicitHeight) / 2 : root.ring + 16
        width: root.wide ? root.width - root.ring - 32 : root.width
        Repeater {
            model: root.slices
            RowLayout {
                required property var modelData
                width: legend.width
                height: implicitHeight + 16
                spacing: 12
                Rectangle {
                    width: 12
                    height: 12
                    radius: 6
                    color: root.roleColor(parent.modelData.role)
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: parent.modelData.label
                    elide: Text.ElideRight
                    font.pixelSize: Theme.bodyMedium
                    color: Theme.onSurface
                }
                MutedText {
                    text: parent.modelData.share
                }
                Label {
                    textFormat: Text.PlainText
                    text: parent.modelData.amount
                    font.pixelSize: Theme.bodyMedium
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                }
            }
        }
    }
}
