import QtQuick
import QtQuick.Controls
import Ostrel.Kit

Label {
    property bool small: false
    color: Theme.muted
    font.pixelSize: small ? Theme.bodySmall : Theme.bodyMedium
    wrapMode: Text.Wrap
}
