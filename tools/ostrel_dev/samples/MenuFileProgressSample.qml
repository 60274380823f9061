import QtQuick
import Ostrel.Kit
import Ostrel.Menu

// The Menu page while a menu file is imported, part of the way through.
MenuEditorScreen {
    fileWork: QtObject {
        property bool running: true
        property string text: Texts.hs("Importing the menu…")
        property real fraction: 0.42
    }
}
