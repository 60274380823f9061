import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Orders

// One lane of the orders board: its title, how many orders it holds and their lane cards.
HostCard {
    id: root
    property string title
    property color tone
    property alias view: orders.view
    color: Theme.tint(tone, Theme.card, 0.06)

    OrderList {
        id: orders
    }
    // Cards stay put while orders come and go above them.
    ScrollAnchor {
        view: list
        keyProperty: "orderId"
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 20
            Layout.bottomMargin: 12
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: root.title
                font.pixelSize: Theme.titleLarge
                font.weight: Font.DemiBold
                color: Theme.onSurface
                elide: Text.ElideRight
            }
            Label {
                textFormat: Text.PlainText
                objectName: "laneCount"
                text: orders.count
                font.pixelSize: Theme.headlineSmall
                font.weight: Font.Bold
                color: Theme.statusText(root.tone)
            }
        }
        // Takes the lane's height so that the heading stays at the top.
        MutedText {
            objectName: "laneEmpty"
            visible: orders.count === 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 20
            Layout.topMargin: 4
            verticalAlignment: Text.AlignTop
            text: Texts.hs("Nothing here")
        }
        ListView {
            id: list
            visible: orders.count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            clip: true
            spacing: 12
            model: orders
            reuseItems: true
            bottomMargin: 12
            delegate: OrderCard {
                width: ListView.view.width
                lane: true
            }
        }
    }
}
