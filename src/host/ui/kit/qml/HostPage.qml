import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// The frame of a page: title with actions, an optional header, and the body.
Item {
    id: root
    property string title
    property string subtitle
    property bool embedded: false
    property list<Item> actions
    property Item header
    property Item body
    property bool scroll: false
    readonly property bool hasTop: !embedded || subtitle !== "" || actions.length > 0 || header !== null
    readonly property real side: embedded ? 0 : 32

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            visible: root.hasTop
            Layout.fillWidth: true
            Layout.leftMargin: root.side
            Layout.rightMargin: root.side
            Layout.topMargin: root.embedded ? 0 : 24
            Layout.bottomMargin: root.embedded ? 16 : 24
            spacing: root.embedded ? 16 : 20

            TitleActions {
                visible: !root.embedded || root.subtitle !== "" || root.actions.length > 0
                Layout.fillWidth: true
                Layout.minimumHeight: root.embedded ? 44 : 56
                actions: root.actions
                Column {
                    width: parent ? parent.width : 0
                    spacing: 4
                    Label {
                        textFormat: Text.PlainText
                        visible: !root.embedded
                        width: parent.width
                        text: root.title
                        font.pixelSize: Theme.headlineSmall
                        font.weight: Font.Bold
                        color: Theme.onSurface
                        elide: Text.ElideRight
                    }
                    MutedText {
                        visible: root.subtitle !== ""
                        width: parent.width
                        text: root.subtitle
                    }
                }
            }
            Item {
                visible: root.header !== null
                Layout.fillWidth: true
                implicitHeight: root.header ? root.header.implicitHeight : 0
                data: root.header ? [root.header] : []
                onWidthChanged: if (root.header) root.header.width = width
            }
        }

        ScrollView {
            visible: root.scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            Item {
                id: scrolled
                width: parent ? parent.width : 0
                implicitHeight: (root.scroll && root.body ? root.body.implicitHeight : 0) + 32
            }
        }
        Item {
            id: plain
            visible: !root.scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: root.side
            Layout.rightMargin: root.side
        }
    }

    function placeBody() {
        if (!body)
            return
        const holder = scroll ? scrolled : plain
        body.parent = holder
        body.x = scroll ? side : 0
        body.width = Qt.binding(() => holder.width - (scroll ? 2 * side : 0))
        if (!scroll)
            body.height = Qt.binding(() => holder.height)
    }
    onBodyChanged: placeBody()
    onScrollChanged: placeBody()
    Component.onCompleted: placeBody()
}
