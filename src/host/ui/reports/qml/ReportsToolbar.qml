import QtQuick
import QtQuick.Controls
import Ostrel.Kit
import Ostrel.Reports

// The period's choice, the steps before and after, and the shown period's title.
Flow {
    id: root
    required property ReportsScreenModel model
    spacing: 12

    Row {
        height: 40
        spacing: 4
        Repeater {
            model: [
                { label: Texts.hs("Day"), icon: "today" },
                { label: Texts.hs("Week"), icon: "date_range" },
                { label: Texts.hs("Month"), icon: "calendar_month" }
            ]
            AbstractButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool chosen: root.model.period === index
                height: 40
                leftPadding: 14
                rightPadding: 14
                onClicked: root.model.choosePeriod(index)
                contentItem: Row {
                    spacing: 8
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: segment.modelData.icon
                        size: 18
                        color: caption.color
                    }
                    Label {
                        id: caption
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: segment.modelData.label
                        font.pixelSize: Theme.labelLarge
                        font.weight: Font.DemiBold
                        color: segment.chosen ? Theme.primary : Theme.onSurface
                    }
                }
                background: Rectangle {
                    color: segment.chosen ? Theme.tint(Theme.primary, Theme.card, 0.14)
                         : segment.hovered ? Theme.tint(Theme.primary, Theme.card, 0.05) : Theme.card
                    border.width: 1
                    border.color: Theme.outline
                    radius: 10
                }
            }
        }
    }
    OutlinedIconButton {
        iconName: "chevron_left"
        tip: Texts.hs("Previous")
        onClicked: root.model.step(-1)
    }
    Label {
        textFormat: Text.PlainText
        height: 40
        verticalAlignment: Text.AlignVCenter
        text: root.model.title
        font.pixelSize: Theme.titleLarge
        font.weight: Font.DemiBold
        color: Theme.onSurface
    }
    OutlinedIconButton {
        iconName: "chevron_right"
        tip: Texts.hs("Next")
        enabled: root.model.canNext
        onClicked: root.model.step(1)
    }
}
