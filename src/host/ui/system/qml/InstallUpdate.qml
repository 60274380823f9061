import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.System

// A newer version: its download with progress, then where the checked file is.
ColumnLayout {
    id: root
    property bool allowed: false
    property InstallUpdateModel model

    spacing: 8

    ProgressBar {
        Layout.fillWidth: true
        visible: root.model.downloading
        indeterminate: root.model.progress <= 0
        value: root.model.progress
    }
    Label {
        textFormat: Text.PlainText
        objectName: "progressText"
        Layout.fillWidth: true
        visible: root.model.downloading
        text: root.model.progressText
        font.pixelSize: Theme.bodyMedium
        color: Theme.onSurface
    }
    Label {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        visible: !root.model.downloading
        text: root.model.readyText
        wrapMode: Text.Wrap
        font.pixelSize: Theme.bodyLarge
        font.weight: Font.DemiBold
        color: Theme.onSurface
    }
    FilledButton {
        objectName: "updateNow"
        visible: !root.model.downloading
        enabled: root.allowed
        text: Texts.hs("Update now")
        iconName: "system_update_alt"
        onClicked: root.model.updateNow(this)
    }
    MutedText {
        objectName: "installMessage"
        Layout.fillWidth: true
        visible: !root.model.downloading && text !== ""
        text: root.model.message
        textFormat: Text.PlainText
    }
}
