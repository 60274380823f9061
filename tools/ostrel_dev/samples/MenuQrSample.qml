import QtQuick
import Ostrel.Menu

MenuEditorScreen {
    id: screen
    Component.onCompleted: screen.header.currentIndex = 4
}
