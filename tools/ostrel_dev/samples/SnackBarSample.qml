import QtQuick
import Ostrel.Kit

Item {
    Component.onCompleted: SnackBars.showToast(Texts.hs("Sent to the printer"), "print")
}
