import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ostrel.Kit
import Ostrel.Menu

// How the menu stands today: the counts, and every dish by category with its state for today.
Item {
    id: root
    required property MenuPageModel page

    EmptyState {
        visible: root.page.menuEmpty
        anchors.fill: parent
        icon: "restaurant_menu"
        title: Texts.hs("The menu is empty")
    }

    HostTabBody {
        visible: !root.page.menuEmpty
        anchors.fill: parent
        scroll: true
        description: Texts.hs("Specials go to the top of the guests' menu. Specials and dishes off today go back to normal by themselves tomorrow.")
        actions: [
            OutlinedButton {
                objectName: "clearSpecials"
                enabled: root.page.specials > 0
                iconName: "star_outline"
                text: Texts.hs("Clear today's specials")
                onClicked: root.page.clearSpecials(root)
            }
        ]
        body: Column {
            spacing: 24
            Flow {
                width: parent.width
                spacing: 16
                Repeater {
                    model: [
                        {icon: "star", tone: "#F9A825", n: root.page.specials, label: Texts.hs("Today's specials")},
                        {icon: "remove_circle_outline", tone: Theme.error, n: root.page.offToday, label: Texts.hs("Off today")},
                        {icon: "event_busy", tone: Theme.muted, n: root.page.notToday, label: Texts.hs("Not on the menu today")}
                    ]
                    HostCard {
                        id: count
                        required property var modelData
                        // Wide enough for the label on one line in every staff language.
                        width: Math.max(220, label.implicitWidth + 40)
                        height: 116
                        Column {
                            x: 20
                            y: 16
                            width: parent.width - 40
                            spacing: 4
                            Icon { name: count.modelData.icon; size: 24; color: count.modelData.tone }
                            Label {
                                textFormat: Text.PlainText
                                text: count.modelData.n
                                font.pixelSize: Theme.headlineSmall
                                font.weight: Font.Bold
                                color: Theme.onSurface
                            }
                            MutedText { id: label; wrapMode: Text.NoWrap; text: count.modelData.label }
                        }
                    }
                }
            }
            Repeater {
                model: root.page.todaySections
                HostSection {
                    id: section
                    required property var modelData
                    width: parent ? parent.width : 0
                    title: modelData.title
                    Repeater {
                        model: section.modelData.rows
                        RowLayout {
                            id: line
                            required property var modelData
                            width: parent ? parent.width : 0
                            spacing: 12
                            height: 56
                            opacity: modelData.onToday ? 1 : 0.55
                            Column {
                                Layout.fillWidth: true
                                Label {
                                    textFormat: Text.PlainText
                                    width: parent.width
                                    text: line.modelData.name
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.bodyLarge
                                    color: Theme.onSurface
                                }
                                MutedText {
                                    width: parent.width
                                    small: true
                                    elide: Text.ElideRight
                                    text: line.modelData.line
                                }
                            }
                            DishTodayButton {
                                objectName: "dishToday-" + line.modelData.id
                                state_: line.modelData.today
                                editable: line.modelData.onToday
                                onChosen: s => root.page.setDishToday(root, line.modelData.id, s)
                            }
                        }
                    }
                }
            }
        }
    }
}
