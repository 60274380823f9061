import QtQuick
import Ostrel.Menu

MenuEditorScreen {
    id: screen
    Component.onCompleted: screen.chosenTab = "groups"
}
