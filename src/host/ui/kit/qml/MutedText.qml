import QtQuick
import QtQuick.Controls
import Ostrel.Kit

Label {
    textFormat: Text.PlainText
    property bool small: false
    color: Theme.muted
    font.pixelSize: small ? Theme.bodySmall : Theme.bodyMedium
    wrapMode: Text.Wrap
}
