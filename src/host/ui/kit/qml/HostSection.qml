import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// A section card: title row, subtitle and the children stretched to its width.
HostCard {
    id: root
    property string title
    property string subtitle
    property Item trailing
    default property list<Item> content
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: root.width - 48
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.title
                font.pixelSize: Theme.titleLarge
                font.weight: Font.DemiBold
                color: Theme.onSurface
                wrapMode: Text.Wrap
            }
            Item {
                implicitWidth: root.trailing ? root.trailing.implicitWidth : 0
                implicitHeight: root.trailing ? root.trailing.implicitHeight : 0
                data: root.trailing ? [root.trailing] : []
            }
        }
        MutedText {
            visible: root.subtitle !== ""
            Layout.fillWidth: true
            Layout.topMargin: 4
            text: root.subtitle
        }
        Item {
            visible: root.content.length > 0
            implicitHeight: 20
        }
        Column {
            id: body
            Layout.fillWidth: true
            spacing: 0
            data: root.content
            // Content placed after the width settled gets it too, so a Flow in it wraps.
            function fit() {
                for (let i = 0; i < children.length; ++i)
                    children[i].width = width
            }
            onWidthChanged: fit()
            onChildrenChanged: fit()
        }
    }
}
