import QtQuick
import Ostrel.Kit
import Ostrel.Host

// The PIN pad in the longest lockout, as the lock screen shows it after many wrong PINs.
Item {
    anchors.fill: parent
    PinPad {
        anchors.centerIn: parent
        locked: true
        error: Texts.hs("Too many wrong PINs. Try again in {seconds} s.", {seconds: 300})
    }
}
