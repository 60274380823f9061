import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Host
import Ostrel.Reports
import Ostrel.Settings

// What guests can do from their phones: ordering, tips, the payment QR and free requests,
// saved together.
HostSection {
    id: root
    property GuestPhonesForm form: GuestPhonesForm {}
    readonly property bool editable: form.canManage
    title: Texts.hs("Guests' phones")
    visible: form.loaded

    ColumnLayout {
        spacing: 12

        SwitchField {
            objectName: "pauseOrdering"
            Layout.fillWidth: true
            label: Texts.hs("Pause ordering")
            value: root.form.paused
            editable: root.editable
            onToggledTo: value => root.form.paused = value
        }
        MutedText {
            Layout.fillWidth: true
            small: true
            text: Texts.hs("Guests still see the menu but can't send orders or gifts. Staff can still add orders.")
        }
        FormField {
            objectName: "pauseMessage"
            Layout.fillWidth: true
            label: Texts.hs("Message shown while paused (optional)")
            field.placeholderText: Texts.hs("e.g. The kitchen opens again at 18:00")
            text: root.form.pauseMessage
            enabled: root.editable
            onEdited: text => root.form.pauseMessage = text
        }
        SwitchField {
            objectName: "tips"
            Layout.fillWidth: true
            label: Texts.hs("Guests can add a tip")
            value: root.form.tips
            editable: root.editable
            onToggledTo: value => root.form.tips = value
        }
        MutedText {
            Layout.fillWidth: true
            small: true
            text: Texts.hs("Guests see it on their bill and when they ask for the bill. Only guests set the tip.")
        }
        FormField {
            objectName: "tipPresets"
            Layout.fillWidth: true
            label: Texts.hs("Tip buttons (percent)")
            help: Texts.hs("e.g. 5, 10, 15. Guests can also type their own amount.")
            text: root.form.presets
            enabled: root.editable
            field.readOnly: !root.form.tips
            onEdited: text => root.form.presets = text
        }

        Label {
            textFormat: Text.PlainText
            Layout.topMargin: 8
            text: Texts.hs("Payment QR")
            font.pixelSize: Theme.titleMedium
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
        MutedText {
            Layout.fillWidth: true
            text: Texts.hs("Guests see this QR with the amount to pay; staff confirm the money arrived.")
        }
        RowLayout {
            spacing: 12
            Image {
                visible: root.form.hasQr
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                source: root.form.qr
                sourceSize: Qt.size(128, 128)
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            OutlinedButton {
                iconName: "qr_code_2"
                text: root.form.hasQr ? Texts.hs("Change QR") : Texts.hs("Add QR")
                enabled: root.editable
                onClicked: root.qrDialog.open()
            }
            TextButton {
                objectName: "removeQr"
                visible: root.form.hasQr
                text: Texts.hs("Remove")
                enabled: root.editable
                onClicked: root.form.removeQr()
            }
        }
        FormField {
            objectName: "qrNote"
            visible: root.form.hasQr
            Layout.fillWidth: true
            label: Texts.hs("Note for guests (optional)")
            field.placeholderText: Texts.hs("e.g. Scan with your bank app")
            text: root.form.qrNote
            enabled: root.editable
            onEdited: text => root.form.qrNote = text
        }

        Label {
            textFormat: Text.PlainText
            Layout.topMargin: 8
            text: Texts.hs("Free things guests can ask for")
            font.pixelSize: Theme.titleMedium
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.form.requests
                KitChip {
                    required property var modelData
                    objectName: "request-" + modelData.code
                    text: modelData.label
                    selected: modelData.selected
                    enabled: root.editable
                    onClicked: root.form.toggleRequest(modelData.code)
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            FilledButton {
                objectName: "saveGuestPhones"
                text: Texts.hs("Save")
                enabled: root.editable
                onClicked: root.form.save(root)
            }
        }
    }

    property FileDialog qrDialog: FileDialog {
        title: Texts.hs("Choose picture file")
        nameFilters: [Texts.hs("Pictures") + " (*.jpg *.jpeg *.png *.webp *.bmp)"]
        onAccepted: root.form.chooseQr(root, selectedFile)
    }
}
