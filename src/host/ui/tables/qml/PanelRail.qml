import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// The closed panel: a bell with the number of things that need staff.
HostCard {
    id: root
    property int count: 0
    signal openAsked()

    KitIconButton {
        id: bell
        objectName: "railButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        iconName: "notifications"
        tip: Texts.hs("Needs attention")
        onClicked: root.openAsked()
    }
    Rectangle {
        objectName: "railBadge"
        visible: root.count > 0
        x: bell.x + bell.width - width + 2
        y: bell.y - 2
        width: Math.max(18, countText.implicitWidth + 8)
        height: 18
        radius: 9
        color: Theme.error
        Label {
            id: countText
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: root.count
            color: Theme.onError
            font.pixelSize: Theme.labelSmall
            font.weight: Font.Bold
        }
    }
}
