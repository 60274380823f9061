import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// A dish: photo, price, names and today's state; its options, tags, spice and allergens; and the
// details. All three pages stay alive, so what is typed on one survives switching tabs.
HostModal {
    id: root
    property ItemEditorModel model
    readonly property bool busy: model !== null && model.busy.busy

    size: PageLayout.Medium
    title: model ? model.title : ""

    Connections {
        target: root.model
        function onDone() { DialogChecks.popIfCurrent(root, true) }
        function onBasicsAsked() { pages.currentIndex = 0; basics.names.open = true }
    }

    actions: [
        KitIconButton {
            objectName: "delete"
            visible: root.model !== null && !root.model.isNew
            iconName: "delete_outline"
            tip: Texts.hs("Delete item")
            onClicked: root.model.remove(root.contentItem)
        }
    ]
    tabs: TabBar {
        id: pages
        objectName: "editorTabs"
        leftPadding: 16
        HostTab { objectName: "basicsTab"; label: Texts.hs("Basics"); width: implicitWidth }
        HostTab {
            objectName: "optionsTab"
            label: Texts.hs("Options & allergens")
            count: root.model ? root.model.badge : 0
            width: implicitWidth
        }
        HostTab { objectName: "detailsTab"; label: Texts.hs("More details"); width: implicitWidth }
    }
    footerItems: [
        TextButton {
            text: Texts.hs("Cancel")
            onClicked: root.reply.reject()
        },
        FilledButton {
            objectName: "save"
            text: Texts.hs("Save")
            enabled: !root.busy
            onClicked: root.model.save()
        }
    ]
    body: StackLayout {
        currentIndex: pages.currentIndex
        ItemBasicsPage { id: basics; model: root.model; busy: root.busy; checking: root.checking; onPhotoAsked: photoDialog.open() }
        ItemOptionsPage { model: root.model }
        ItemDetailsPage { model: root.model; context: root.contentItem }
    }

    FileDialog {
        id: photoDialog
        title: Texts.hs("Choose picture file")
        nameFilters: [Texts.hs("Pictures") + " (*.jpg *.jpeg *.png *.webp *.bmp)"]
        onAccepted: root.model.choosePhoto(selectedFile)
    }
}
