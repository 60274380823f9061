import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Bill

// A discount on the whole bill, as a percentage or a fixed amount, with its reason.
HostModal {
    id: root
    property DiscountDialogModel model
    readonly property bool busy: model !== null && model.busy.busy

    size: PageLayout.Small
    title: Texts.hs("Discount on the whole bill")

    Connections {
        target: root.model
        function onApplied() { DialogChecks.popIfCurrent(root, true) }
    }

    property TextButton removeButton: TextButton {
        objectName: "remove"
        text: Texts.hs("Remove discount")
        enabled: !root.busy
        onClicked: root.model.apply(true)
    }
    property TextButton cancelButton: TextButton {
        text: Texts.hs("Cancel")
        onClicked: root.reply.reject()
    }
    property FilledButton applyButton: FilledButton {
        objectName: "apply"
        text: Texts.hs("Apply")
        enabled: root.model !== null && root.model.valid && !root.busy
        onClicked: root.model.apply(false)
    }
    footerItems: root.model && root.model.hasDiscount ? [removeButton, cancelButton, applyButton]
                                                      : [cancelButton, applyButton]

    body: ColumnLayout {
        spacing: 12
        Item { implicitHeight: 8 }
        PercentOrAmount {
            Layout.leftMargin: 24
            percent: root.model ? root.model.byPercent : true
            onChosen: p => root.model.setByPercent(p)
        }
        MutedText {
            Layout.leftMargin: 24
            small: true
            text: root.model && root.model.byPercent ? Texts.hs("Percent") : Texts.hs("Amount")
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: -8
            spacing: 8
            TextField {
                id: value
                objectName: "value"
                color: Theme.onSurface
                placeholderTextColor: Theme.muted
                Layout.fillWidth: true
                text: root.model ? root.model.value : ""
                focus: true
                validator: RegularExpressionValidator {
                    regularExpression: new RegExp("^" + (root.model ? root.model.allowedCharacters : "[0-9]") + "*$")
                }
                onTextEdited: root.model.setValue(text)
            }
            Label {
                textFormat: Text.PlainText
                text: root.model ? (root.model.byPercent ? "%" : root.model.currencySymbol) : ""
                font.pixelSize: Theme.bodyLarge
                color: Theme.muted
            }
        }
        MutedText {
            Layout.leftMargin: 24
            small: true
            text: Texts.hs("Reason")
        }
        TextField {
            objectName: "reason"
            color: Theme.onSurface
            placeholderTextColor: Theme.muted
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: -8
            placeholderText: Texts.hs("e.g. regular guest, long wait")
            text: root.model ? root.model.reason : ""
            onTextEdited: root.model.setReason(text)
        }
        Item { implicitHeight: 8 }
    }
    onOpened: value.forceActiveFocus()
}
