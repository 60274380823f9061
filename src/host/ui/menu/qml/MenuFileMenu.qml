import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// The More menu of the Menu page: the menu file's export and import, neither while one runs.
KitIconButton {
    id: root
    required property MenuPageModel page
    objectName: "moreMenu"
    iconName: "more_vert"
    tip: Texts.hs("More")
    onClicked: entries.open()

    component Entry: PlainMenuItem {
        id: entry
        property string iconName
        contentItem: RowLayout {
            spacing: 12
            Icon { name: entry.iconName; color: entry.enabled ? Theme.onSurface : Theme.disabled }
            Label { textFormat: Text.PlainText; Layout.fillWidth: true; text: entry.text; color: entry.enabled ? Theme.onSurface : Theme.disabled; font.pixelSize: Theme.bodyMedium }
        }
    }

    PlainMenu {
        id: entries
        y: root.height
        Entry {
            objectName: "exportMenu"
            enabled: !root.page.fileWork.running
            iconName: "download"
            text: Texts.hs("Export menu")
            onTriggered: root.page.exportMenu(root)
        }
        Entry {
            objectName: "importMenu"
            enabled: !root.page.fileWork.running
            iconName: "upload"
            text: Texts.hs("Import menu")
            onTriggered: root.page.importMenu(root)
        }
    }
}
