import QtQuick
import QtQuick.Controls
import Ostrel.Kit

// Full rows, wide and narrow, and the compact list: a celebration, a late bill, a call.
Rectangle {
    color: Theme.background
    readonly property real minute: 60000
    Column {
        x: 24
        y: 24
        width: parent.width - 48
        spacing: 8
        RequestTile {
            width: parent.width
            request: ({id: 1, tableId: 4, tableLabel: "4", type: "celebration", createdAt: Date.now() - 4 * minute,
                       note: "{\"occasion\":\"birthday\",\"name\":\"Ann\",\"candle\":true,\"announce\":true}"})
        }
        RequestTile {
            width: parent.width
            request: ({id: 2, tableId: 12, tableLabel: "Terrace 12", type: "bill", createdAt: Date.now() - 6 * minute, note: ""})
        }
        RequestTile {
            width: 420
            request: ({id: 3, tableId: 7, tableLabel: "7", type: "waiter", createdAt: Date.now() - 0.5 * minute, note: ""})
        }
        Rectangle {
            width: 420
            height: compactList.height
            color: Theme.card
            radius: 12
            Column {
                id: compactList
                width: parent.width
                RequestTile {
                    compact: true
                    width: parent.width
                    request: ({id: 4, tableId: 12, tableLabel: "12", type: "bill", createdAt: Date.now() - 2 * minute, note: ""})
                }
                RequestTile {
                    compact: true
                    width: parent.width
                    request: ({id: 5, tableId: 3, tableLabel: "3", type: "celebration", createdAt: Date.now() - 5 * minute, note: "?"})
                }
                RequestTile {
                    compact: true
                    width: parent.width
                    request: ({id: 6, tableId: 9, tableLabel: "9", type: "water", createdAt: Date.now() - 3.5 * minute, note: ""})
                }
            }
        }
    }
}
