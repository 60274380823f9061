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
        // One list of every category's title and dishes, each category drawn as one card.
        body: ListView {
            id: list
            objectName: "todayList"
            clip: true
            reuseItems: true
            model: root.page.today
            ScrollBar.vertical: ScrollBar {}
            header: Flow {
                width: list.width
                spacing: 16
                Repeater {
                    model: [
                        {icon: "star", tone: Theme.statusText(Theme.special), n: root.page.specials, label: Texts.hs("Today's specials")},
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
            footer: Item { height: 32 }
            delegate: Item {
                id: row
                required property var key
                required property bool header
                required property string name
                required property bool onToday
                required property string line
                required property int today
                required property bool last
                width: list.width
                height: header ? 24 + 24 + title.implicitHeight + 20 : 56 + (last ? 24 : 0)
                // The row's slice of its category's card: rounded at the title and after the last dish.
                clip: true
                HostCard {
                    width: parent.width
                    y: row.header ? 24 : -24
                    height: row.header ? parent.height : parent.height + (row.last ? 24 : 48)
                }
                Label {
                    id: title
                    visible: row.header
                    textFormat: Text.PlainText
                    x: 24
                    y: 48
                    width: parent.width - 48
                    text: row.name
                    font.pixelSize: Theme.titleLarge
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                }
                RowLayout {
                    visible: !row.header
                    x: 24
                    width: parent.width - 48
                    height: 56
                    spacing: 12
                    opacity: row.onToday ? 1 : 0.55
                    Column {
                        Layout.fillWidth: true
                        Label {
                            textFormat: Text.PlainText
                            width: parent.width
                            text: row.name
                            elide: Text.ElideRight
                            font.pixelSize: Theme.bodyLarge
                            color: Theme.onSurface
                        }
                        MutedText {
                            width: parent.width
                            small: true
                            elide: Text.ElideRight
                            text: row.line
                        }
                    }
                    DishTodayButton {
                        objectName: row.header ? "" : "dishToday-" + row.key
                        state_: row.today
                        editable: row.onToday
                        onChosen: s => root.page.setDishToday(root, row.key, s)
                    }
                }
                StillArea {
                    visible: !row.header
                    key: "today-" + row.key
                    shows: row.today + row.line
                }
            }
        }
    }
}
