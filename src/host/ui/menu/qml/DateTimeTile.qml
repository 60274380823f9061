import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit

// A date and time shown read-only; a tap picks a day, then the hour and minute. Leaving
// either step changes nothing.
ItemDelegate {
    id: root
    property string label
    property date moment
    property string shown
    signal picked(date moment)

    padding: 12
    onClicked: picker.open()
    background: Rectangle {
        radius: 10
        color: root.hovered ? Theme.faint : Theme.card
        border.color: Theme.edge
    }
    contentItem: RowLayout {
        spacing: 12
        Column {
            Layout.fillWidth: true
            MutedText { small: true; text: root.label }
            Label { textFormat: Text.PlainText; text: root.shown; font.pixelSize: Theme.bodyLarge; color: Theme.onSurface }
        }
        Icon { name: "calendar_today"; color: Theme.muted }
    }

    DropPopup {
        id: picker
        objectName: "dateTimePicker"
        property var day: [0, 0, 1]
        property bool timeStep: false
        property int year
        property int month
        padding: 16
        onAboutToShow: {
            timeStep = false
            year = root.moment.getFullYear()
            month = root.moment.getMonth()
        }
        function choose(year, month, day) {
            picker.day = [year, month, day]
            picker.timeStep = true
            clock.show(root.moment.getHours() * 60 + root.moment.getMinutes())
            // Once the time step is shown; a hidden field takes no keys.
            Qt.callLater(() => clock.takeKeys(""))
        }
        function step(by) {
            const next = new Date(year, month + by, 1)
            if (next < new Date(2020, 0, 1) || next > new Date(2100, 0, 1))
                return
            year = next.getFullYear()
            month = next.getMonth()
        }
        contentItem: StackLayout {
            currentIndex: picker.timeStep ? 1 : 0
            ColumnLayout {
                spacing: 4
                RowLayout {
                    KitIconButton { iconName: "chevron_left"; tip: Texts.hs("Previous"); onClicked: picker.step(-1) }
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: Texts.monthLabel(picker.year, picker.month)
                        font.weight: Font.DemiBold
                        color: Theme.onSurface
                    }
                    KitIconButton { iconName: "chevron_right"; tip: Texts.hs("Next"); onClicked: picker.step(1) }
                }
                DayOfWeekRow {
                    Layout.fillWidth: true
                    locale: Qt.locale(Texts.language)
                    delegate: Label {
                        textFormat: Text.PlainText
                        required property string shortName
                        text: shortName
                        horizontalAlignment: Text.AlignHCenter
                        color: Theme.muted
                        font.pixelSize: Theme.bodySmall
                    }
                }
                MonthGrid {
                    id: grid
                    Layout.fillWidth: true
                    implicitWidth: 300
                    month: picker.month
                    year: picker.year
                    locale: Qt.locale(Texts.language)
                    delegate: Label {
                        textFormat: Text.PlainText
                        required property var model
                        readonly property bool chosen: model.year === root.moment.getFullYear()
                                                       && model.month === root.moment.getMonth()
                                                       && model.day === root.moment.getDate()
                        text: model.day
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        opacity: model.month === grid.month ? 1 : 0.35
                        color: chosen ? Theme.onPrimary : Theme.onSurface
                        background: Rectangle {
                            radius: height / 2
                            color: parent.chosen ? Theme.primary : "transparent"
                        }
                        TapHandler { onTapped: picker.choose(parent.model.year, parent.model.month, parent.model.day) }
                    }
                }
            }
            ClockEntry {
                id: clock
                onChosen: minutes => {
                    picker.close()
                    root.picked(new Date(picker.day[0], picker.day[1], picker.day[2], Math.floor(minutes / 60), minutes % 60, 0))
                }
            }
        }
    }
}
