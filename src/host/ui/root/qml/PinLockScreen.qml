import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Host

// The lock screen: the restaurant's name and the PIN pad that signs staff in.
Item {
    id: root
    readonly property var restaurant: Host.restaurant.value

    PinLockModel { id: lock }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight + 48)
        clip: true
        Column {
            id: column
            anchors.centerIn: parent
            spacing: 0
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "lock"
                size: 48
                color: Theme.primary
            }
            Item { width: 1; height: 12 }
            Label {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.restaurant ? root.restaurant.name : ""
                font.pixelSize: Theme.headlineSmall
                font.weight: Font.DemiBold
                color: Theme.onSurface
            }
            Item { width: 1; height: 4 }
            Label {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: Texts.hs("Enter your staff PIN")
                font.pixelSize: Theme.bodyLarge
                color: Theme.onSurface
            }
            Item { width: 1; height: 24 }
            PinPad {
                anchors.horizontalCenter: parent.horizontalCenter
                focus: true
                error: lock.error
                busy: lock.busy
                locked: lock.locked
                onSubmitted: pin => lock.login(pin)
            }
            Item { width: 1; height: 24 }
            StaffLanguageToggle {
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Item { width: 1; height: 32 }
            Label {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Ostrel"
                font.pixelSize: Theme.labelLarge
                color: Theme.muted
            }
        }
    }
}
