import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// The dish editor's first page: photo, category, price, names, visibility and today's state.
EditorPage {
    id: root
    required property ItemEditorModel model
    property bool busy: false
    // "Save" was pressed: the name and price show their checks.
    property bool checking: false
    property alias names: names
    signal photoAsked()

    RowLayout {
        Layout.fillWidth: true
        spacing: 16
        Rectangle {
            Layout.preferredWidth: 168
            Layout.preferredHeight: 120
            radius: 12
            clip: true
            color: Theme.tint(Theme.primary, Theme.card, 0.12)
            Icon {
                visible: photo.status !== Image.Ready
                anchors.centerIn: parent
                name: "add_photo_alternate"
                size: 36
                color: Theme.primary
            }
            Image {
                id: photo
                objectName: "photo"
                anchors.fill: parent
                source: root.model ? root.model.photo : ""
                fillMode: Image.PreserveAspectCrop
                sourceSize.width: 336
                asynchronous: true
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: 4
            FilledButton {
                objectName: "choosePhoto"
                iconName: "photo_library"
                text: Texts.hs("Choose picture file")
                enabled: !root.busy
                onClicked: root.photoAsked()
            }
            TextButton {
                objectName: "removePhoto"
                visible: root.model !== null && root.model.photo.toString() !== ""
                text: Texts.hs("Remove photo")
                onClicked: root.model.removePhoto()
            }
            BusyIndicator {
                visible: root.busy
                running: visible
                width: 32
                height: 32
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 3
            spacing: 4
            MutedText { small: true; text: Texts.hs("Category") }
            PlainComboBox {
                id: category
                objectName: "category"
                Layout.fillWidth: true
                model: root.model ? root.model.categories : []
                textRole: "name"
                valueRole: "id"
                currentIndex: root.model ? root.model.categoryIndex : -1
                onActivated: root.model.categoryId = currentValue
            }
        }
        NumberField {
            objectName: "price"
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            Layout.alignment: Qt.AlignTop
            label: Texts.hs("Price")
            suffix: root.model ? root.model.currencySymbol : ""
            start: root.model ? root.model.price : ""
            pattern: root.model ? root.model.allowedCharacters : "[0-9]"
            decimals: true
            error: root.checking && root.model ? root.model.priceError : ""
            hint: Texts.hs("What guests pay. No tax is added.")
            onTyped: t => root.model.price = t
        }
    }
    LTextFields {
        id: names
        objectName: "name"
        Layout.fillWidth: true
        fieldWord: Texts.hs("Name")
        languages: root.model ? root.model.languages : []
        value: root.model ? root.model.name : ({})
        required: true
        checking: root.checking
        onEdited: v => root.model.setName(v)
    }
    LTextFields {
        objectName: "description"
        Layout.fillWidth: true
        fieldWord: Texts.hs("Description")
        languages: root.model ? root.model.languages : []
        value: root.model ? root.model.description : ({})
        lines: 3
        onEdited: v => root.model.setDescription(v)
    }
    SwitchField {
        objectName: "visible"
        Layout.fillWidth: true
        label: Texts.hs("Show on menu")
        value: root.model ? root.model.visible : true
        onToggledTo: v => root.model.visible = v
    }
    Heading { text: Texts.hs("Today") }
    SegmentedChoice {
        objectName: "today"
        Layout.fillWidth: true
        options: [0, 1, 2, 3].map(s => ({label: DishToday.label(s), icon: DishToday.icon(s)}))
        current: root.model ? root.model.today : 0
        onChosen: i => root.model.today = i
    }
    MutedText {
        visible: text !== ""
        Layout.fillWidth: true
        small: true
        text: root.model ? DishToday.hint(root.model.today) : ""
    }
}
