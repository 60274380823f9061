import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// A page tab's label with its optional icon, count badge and dot.
TabButton {
    id: root
    property string label
    property string iconName
    property int count: 0
    property bool dot: false
    property bool showIcon: false
    property bool twoLines: false

    // The style's ripple would stray from the tab; the page's tab bar draws the chosen line.
    background: Item {
        implicitHeight: 48
        FocusRing {
            anchors.margins: 3
            radius: 8
            control: root
        }
    }

    contentItem: RowLayout {
        spacing: 8
        Icon {
            visible: root.iconName !== "" && root.showIcon
            name: root.iconName
            size: 20
            color: labelText.color
        }
        Label {
            id: labelText
            textFormat: Text.PlainText
            Layout.fillWidth: root.twoLines
            text: root.label
            maximumLineCount: root.twoLines ? 2 : 1
            wrapMode: root.twoLines ? Text.Wrap : Text.NoWrap
            horizontalAlignment: root.twoLines ? Text.AlignHCenter : Text.AlignLeft
            lineHeight: root.twoLines ? 1.1 : 1
            font.pixelSize: Theme.labelLarge
            font.weight: root.checked ? Font.DemiBold : Font.Medium
            color: root.checked ? Theme.primary : Theme.muted
        }
        Rectangle {
            visible: root.count > 0
            implicitWidth: Math.max(implicitHeight, countText.implicitWidth + 10)
            implicitHeight: 18
            radius: 9
            color: Theme.error
            Label {
                id: countText
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: root.count
                color: Theme.onError
                font.pixelSize: Theme.labelSmall
                font.weight: Font.DemiBold
            }
        }
        Rectangle {
            visible: root.dot
            implicitWidth: 9
            implicitHeight: 9
            radius: 4.5
            color: Theme.primary
        }
    }
}
