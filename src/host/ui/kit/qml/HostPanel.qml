import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// A card panel with a title, and a list of its children or an empty text.
HostCard {
    id: root
    property string title
    property string subtitle
    property Item trailing
    property string emptyText
    property Item child
    default property list<Item> children_

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 24
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.title
                font.pixelSize: Theme.titleLarge
                font.weight: Font.DemiBold
                color: Theme.onSurface
                elide: Text.ElideRight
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
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 4
            text: root.subtitle
        }
        Item {
            id: childHolder
            visible: root.child !== null
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        MutedText {
            visible: !root.child && root.children_.length === 0 && root.emptyText !== ""
            Layout.fillWidth: true
            Layout.margins: 24
            Layout.topMargin: 20
            text: root.emptyText
        }
        ScrollView {
            visible: !root.child && root.children_.length > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            Column {
                x: 24
                y: 20
                width: parent ? parent.width - 48 : 0
                spacing: 0
                data: root.children_
            }
        }
    }
    function placeChild() {
        if (!child)
            return
        child.parent = childHolder
        child.anchors.fill = childHolder
    }
    onChildChanged: placeChild()
    Component.onCompleted: placeChild()
}
