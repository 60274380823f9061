import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// A message a guest reported, with where it went and when; staff keep or delete it.
Rectangle {
    id: root
    required property var key
    required property string text
    required property string subtitle
    readonly property bool wide: width >= 480
    signal keepAsked()
    signal deleteAsked()

    implicitHeight: layout.implicitHeight + 24
    radius: 12
    color: Theme.tint(Theme.error, Theme.card, 0.14)

    GridLayout {
        id: layout
        x: 16
        y: 12
        width: root.width - 32
        columns: root.wide ? 2 : 1
        columnSpacing: 8
        rowSpacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                objectName: "message"
                Layout.fillWidth: true
                text: root.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Theme.titleMedium
                color: Theme.onSurface
            }
            MutedText {
                Layout.fillWidth: true
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
            }
        }
        Row {
            Layout.alignment: root.wide ? Qt.AlignRight | Qt.AlignVCenter : Qt.AlignLeft
            spacing: 8
            TextButton {
                objectName: "keep"
                text: Texts.hs("Keep")
                onClicked: root.keepAsked()
            }
            FilledButton {
                objectName: "delete"
                danger: true
                text: Texts.hs("Delete")
                onClicked: root.deleteAsked()
            }
        }
    }
}
