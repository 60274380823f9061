import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// Whether a menu file replaces the menu or adds to it; closes with true to replace.
HostModal {
    id: root
    property string fileName

    size: PageLayout.Small
    title: Texts.hs("Import {file}?", {file: root.fileName})
    footerItems: [
        TextButton {
            text: Texts.hs("Cancel")
            onClicked: root.reply.reject()
        },
        TextButton {
            objectName: "add"
            text: Texts.hs("Add to this menu")
            onClicked: root.reply.accept(false)
        },
        FilledButton {
            objectName: "replace"
            text: Texts.hs("Replace menu")
            onClicked: root.reply.accept(true)
        }
    ]
    body: MutedText {
        padding: 24
        wrapMode: Text.Wrap
        text: Texts.hs("Replace the whole menu, or add these dishes to the menu you have?")
    }
}
