import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// A heading inside an editor page.
Label {
    textFormat: Text.PlainText
    Layout.fillWidth: true
    Layout.topMargin: 8
    font.pixelSize: Theme.titleMedium
    font.weight: Font.DemiBold
    color: Theme.onSurface
    wrapMode: Text.Wrap
}
