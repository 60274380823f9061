import QtQuick
import Ostrel.Tables

// The tables page in its grid view.
TablesPage {
    anchors.fill: parent
    Component.onCompleted: model.showMap = false
}
