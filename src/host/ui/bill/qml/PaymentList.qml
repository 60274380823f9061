import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Bill

// The payments of a visit, cancelled ones struck through; managers cancel them from here.
ColumnLayout {
    id: root
    property PaymentListModel model
    visible: model !== null && !model.empty
    spacing: 4

    Repeater {
        model: root.model
        RowLayout {
            id: row
            required property var paymentId
            required property string rowText
            required property bool cancelled
            required property bool canCancel
            Layout.fillWidth: true
            spacing: 8
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: row.rowText
                elide: Text.ElideRight
                font.pixelSize: Theme.bodyMedium
                font.strikeout: row.cancelled
                color: row.cancelled ? Theme.muted : Theme.onSurface
            }
            TextButton {
                visible: row.canCancel
                text: Texts.hs("Cancel payment")
                onClicked: root.model.cancel(row.paymentId, root)
                StillArea {
                    key: "payment-" + row.paymentId
                    shows: row.rowText + row.cancelled
                }
            }
        }
    }
}
