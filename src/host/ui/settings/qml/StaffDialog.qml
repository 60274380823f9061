import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Host
import Ostrel.Settings

// Adds a staff member or changes one: name, PIN, role and whether they may still log in.
HostModal {
    id: root
    property alias memberId: staff.memberId
    property StaffDialogModel model: StaffDialogModel { id: staff }
    title: staff.title
    closePolicy: Popup.CloseOnEscape
    onOpened: nameField.field.forceActiveFocus()

    body: ColumnLayout {
        spacing: 16
        FormField {
            id: nameField
            objectName: "staffName"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 16
            label: Texts.hs("Staff name")
            limit: staff.nameLimit
            text: staff.name
            onEdited: text => staff.name = text
        }
        FormField {
            objectName: "staffPin"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            label: staff.editing ? Texts.hs("New PIN (leave empty to keep)") : Texts.hs("PIN (4–6 digits)")
            secret: true
            digits: true
            field.validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
            text: staff.pin
            onEdited: text => staff.pin = text
        }
        Flow {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            // The last row when adding: room before the footer's divider.
            Layout.bottomMargin: staff.showActive ? 0 : 20
            spacing: 8
            Repeater {
                model: staff.roles
                KitChip {
                    required property var modelData
                    objectName: "role-" + modelData.value
                    text: modelData.label
                    selected: staff.role === modelData.value
                    enabled: !staff.self
                    onClicked: staff.role = modelData.value
                }
            }
        }
        SwitchField {
            objectName: "staffActive"
            visible: staff.showActive
            Layout.leftMargin: 16
            Layout.bottomMargin: 8
            label: Texts.hs("Active (can log in)")
            value: staff.active
            onToggledTo: value => staff.active = value
        }
    }
    footerItems: [
        TextButton {
            text: Texts.hs("Cancel")
            onClicked: root.close()
        },
        FilledButton {
            objectName: "saveStaff"
            text: Texts.hs("Save")
            enabled: !staff.busy.busy
            onClicked: staff.save(root)
        }
    ]
}
