import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.System

// The licences of the libraries in use and the credits the program registers.
HostModal {
    id: root
    size: PageLayout.Medium
    title: Texts.hs("Licenses and credits")
    body: ScrollView {
        contentWidth: availableWidth
        ColumnLayout {
            width: parent.width
            spacing: 16
            Repeater {
                model: root.opened ? LicenseList.entries() : []
                ColumnLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    spacing: 4
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: modelData.title
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.titleMedium
                        font.weight: Font.DemiBold
                        color: Theme.onSurface
                    }
                    MutedText {
                        Layout.fillWidth: true
                        text: modelData.text
                        textFormat: Text.PlainText
                    }
                }
            }
            Item { implicitHeight: 8 }
        }
    }
}
