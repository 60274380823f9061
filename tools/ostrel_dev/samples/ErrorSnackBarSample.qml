import QtQuick
import Ostrel.Kit

Item {
    Component.onCompleted: SnackBars.showError(Texts.hs("Could not reach the network. Check the connection and try again."))
}
