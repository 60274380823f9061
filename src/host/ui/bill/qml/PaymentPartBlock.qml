import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Bill

// One part of the payment: its method and its amount.
ColumnLayout {
    id: root
    required property int partKey
    required property string method
    required property string amountText
    required property int index
    property PaymentDialogModel dialog
    spacing: 8

    MethodSwitch {
        method: root.method
        onChosen: m => root.dialog.setMethod(root.partKey, m)
    }
    MutedText {
        small: true
        text: Texts.hs("Amount")
    }
    RowLayout {
        Layout.topMargin: -8
        spacing: 8
        TextField {
            id: field
            objectName: "amount-" + root.index
            color: Theme.onSurface
            placeholderTextColor: Theme.muted
            Layout.fillWidth: true
            text: root.amountText
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            validator: RegularExpressionValidator {
                regularExpression: new RegExp("^" + (root.dialog ? root.dialog.allowedCharacters : "[0-9]") + "*$")
            }
            onTextEdited: root.dialog.setText(root.partKey, text)
            rightPadding: suffix.implicitWidth + 16
            Label {
                id: suffix
                textFormat: Text.PlainText
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: root.dialog ? root.dialog.currencySymbol : ""
                color: Theme.muted
                font.pixelSize: Theme.bodyLarge
            }
        }
        KitIconButton {
            visible: root.dialog !== null && root.dialog.partCount > 1
            iconName: "close"
            tip: Texts.hs("Remove")
            onClicked: root.dialog.removePart(root.partKey)
        }
    }
}
