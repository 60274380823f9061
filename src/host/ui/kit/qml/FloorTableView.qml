import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// One table of a floor map at the map's scale, in the tone its caller chose. An empty title
// shows the table's label; `tappable` tables report a tap anywhere on them.
Item {
    id: root
    property var placement: ({})
    property real mapScale: 1
    property color tone: Theme.primary
    property string title
    property string caption
    property bool selected: false
    property bool dimmed: false
    property bool tappable: false
    signal tapped()
    activeFocusOnTab: tappable
    Keys.onReturnPressed: if (tappable) root.tapped()
    Keys.onEnterPressed: if (tappable) root.tapped()
    Keys.onSpacePressed: if (tappable) root.tapped()

    readonly property real radius: FloorMap.tableRadius(placement.shape || "rect", placement.width || 0,
                                                         placement.height || 0, mapScale)
    readonly property int motion: Theme.reduceMotion ? 0 : 200
    opacity: dimmed ? 0.55 : 1

    // The raised look, drawn by hand so that it shows in every renderer.
    Rectangle {
        readonly property real elevation: root.selected ? 6 : 1
        anchors.fill: face
        anchors.topMargin: elevation / 2
        anchors.bottomMargin: -elevation
        anchors.leftMargin: -elevation / 3
        anchors.rightMargin: -elevation / 3
        radius: root.radius + elevation / 2
        color: Qt.alpha(Theme.shadow, Theme.dark ? 0.35 : 0.12)
        Behavior on anchors.bottomMargin { NumberAnimation { duration: root.motion } }
    }
    Rectangle {
        id: face
        objectName: "face"
        anchors.fill: parent
        radius: root.radius
        color: Theme.tint(root.tone, Theme.surface, root.dimmed ? 0.05 : 0.18)
        border.width: root.selected ? 4 : 2.5
        border.color: root.selected ? Theme.primary : Theme.statusMark(root.tone)
        Behavior on color { ColorAnimation { duration: root.motion } }
        Behavior on border.color { ColorAnimation { duration: root.motion } }
        Behavior on border.width { NumberAnimation { duration: root.motion } }
    }
    Rectangle {
        anchors.fill: face
        radius: root.radius
        visible: tap.containsMouse || tap.pressed
        color: Qt.alpha(root.tone, tap.pressed ? 0.18 : 0.08)
    }
    // The table's number keeps a size that can be read across the room; a caption that would
    // squeeze it shrinks and loses lines instead.
    FontMetrics {
        id: smallestTitle
        font.pixelSize: 14
        font.weight: Font.Bold
    }
    // The caption at its full size: a fitted text's own implicit height follows the height it is
    // given, so the sizes are worked out from this one.
    Text {
        id: captionWhole
        textFormat: Text.PlainText
        visible: false
        width: caption.width
        leftPadding: caption.leftPadding
        rightPadding: caption.rightPadding
        text: caption.text
        wrapMode: Text.Wrap
        maximumLineCount: caption.maximumLineCount
        lineHeight: caption.lineHeight
        font.pixelSize: caption.font.pixelSize
        font.weight: caption.font.weight
    }
    Column {
        id: contents
        readonly property real inset: FloorMap.tableInset(root.mapScale)
        readonly property real room: root.height - 2 * inset
        anchors.centerIn: parent
        width: root.width - 2 * inset
        Label {
            id: heading
            textFormat: Text.PlainText
            objectName: "title"
            width: parent.width
            height: Math.min(implicitHeight, Math.max(smallestTitle.height,
                                                      contents.room - (caption.visible ? captionWhole.implicitHeight : 0)))
            text: root.title !== "" ? root.title : (root.placement.label || "")
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: 26
            font.weight: Font.Bold
            fontSizeMode: Text.Fit
            minimumPixelSize: smallestTitle.font.pixelSize
            elide: Text.ElideRight
            color: Theme.onSurface
        }
        Label {
            id: caption
            textFormat: Text.PlainText
            objectName: "caption"
            readonly property real side: FloorMap.captionSideInset(root.placement.shape || "rect", root.placement.width || 0, root.mapScale)
            visible: root.caption !== ""
            width: parent.width
            height: Math.max(0, Math.min(captionWhole.implicitHeight, contents.room - heading.height))
            leftPadding: side
            rightPadding: side
            text: root.caption
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            lineHeight: 1.15
            font.pixelSize: FloorMap.captionSize(root.mapScale)
            fontSizeMode: Text.Fit
            // The caption's size at the smallest scale.
            minimumPixelSize: FloorMap.captionSize(0)
            font.weight: Font.DemiBold
            color: Theme.statusText(root.tone)
            clip: true
        }
    }
    FocusRing { control: root }
    MouseArea {
        id: tap
        anchors.fill: parent
        enabled: root.tappable
        hoverEnabled: root.tappable
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.tapped()
    }
    // A small table cuts its label or status; the tip shows both whole.
    PlainToolTip {
        visible: tap.containsMouse && (heading.truncated || caption.truncated)
        text: root.caption !== "" ? heading.text + " · " + root.caption : heading.text
    }
}
