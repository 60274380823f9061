import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// A panel whose rows scroll in it, with a text of its own while it has none.
HostPanel {
    id: root
    property alias rows: list.model
    property alias delegate: list.delegate
    property alias spacing: list.spacing
    // Drawn above the rows, as wide as they are.
    property Component listHeader
    property string empty

    child: Item {
        ListView {
            id: list
            anchors.fill: parent
            clip: true
            topMargin: 12
            bottomMargin: 12
            header: Item {
                width: list.width
                height: top.item ? top.item.implicitHeight + 12 : 0
                Loader {
                    id: top
                    x: 24
                    width: parent.width - 48
                    sourceComponent: root.listHeader
                }
            }
        }
        MutedText {
            visible: list.count === 0 && root.empty !== ""
            x: 24
            y: (list.headerItem ? list.headerItem.height : 0) + 20
            width: parent.width - 48
            text: root.empty
        }
    }
}
